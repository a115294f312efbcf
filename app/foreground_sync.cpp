/*
 * Holds the out-of-line virtual destructor, through which an owned implementation is deleted by
 * base pointer.
 */
#include "app/foreground_sync.h"

ForegroundSync::~ForegroundSync() = default;

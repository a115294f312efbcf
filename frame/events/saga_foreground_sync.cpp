/*
 * Forwards the foreground sync's layer test to SagaProgress and its sync to ParseManager; a null
 * layer is no level map.
 */
#include "frame/events/saga_foreground_sync.h"

#include "frame/events/saga_progress.h"
#include "frame/platform/parse_manager.h"

bool SagaForegroundSync::isLevelMap(engine::Layer* layer) const {
    return layer && SagaProgress::get()->isLevelMap(layer);
}

void SagaForegroundSync::synchronizeGameInfoIfNeed() {
    Buzzaria::ParseManager::getInstance()->synchronizeGameInfoIfNeed();
}

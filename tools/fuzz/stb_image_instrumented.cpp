// The picture decoder's implementation compiled into the picture targets, so that libFuzzer
// sees its coverage (the system library is not instrumented). Its definitions take the place
// of the shared library's.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

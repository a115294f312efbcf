/*
 * Lists picture folders with portrait sizes, width first. The metrics code takes the
 * design-to-tablet scale from RESOURCE_IPAD's width and builds search paths from two of the folder
 * names.
 */
#pragma once
// The fixed table of resource templates: a folder of pictures and the pixel size it targets.
#include <array>

#include "engine/base/geometry.h"

struct ResourceTemplate {
    const char* directory;
    engine::Size size;
};

inline constexpr ResourceTemplate RESOURCE_IPHONEHD{"iphonehd", {320, 480}};
inline constexpr ResourceTemplate RESOURCE_IPHONE5{"iphone5", {640, 1136}};
inline constexpr ResourceTemplate RESOURCE_IPAD{"ipad", {768, 1024}};
inline constexpr ResourceTemplate RESOURCE_IPHONE{"iphone", {320, 480}};
inline constexpr ResourceTemplate RESOURCE_IPHONE4{"iphone4", {640, 960}};
inline constexpr ResourceTemplate RESOURCE_IPADHD{"ipadhd", {1536, 2048}};
inline constexpr ResourceTemplate RESOURCE_QVGA{"QVGA", {240, 320}};

// Holds copies of the entries above. The size is explicit: a new entry needs a larger count, and a
// count too large would leave entries with a null directory.
inline constexpr std::array<ResourceTemplate, 7> RESOURCE_TEMPLATES = {
    RESOURCE_IPHONEHD, RESOURCE_IPHONE5, RESOURCE_IPAD, RESOURCE_IPHONE,
    RESOURCE_IPHONE4,  RESOURCE_IPADHD,  RESOURCE_QVGA,
};

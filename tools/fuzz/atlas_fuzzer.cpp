// libFuzzer target for texture atlases in the line-based text format. Pages named "page.png"
// load a real picture; other names fail to load after the text was read.
#include <string>

#include "engine/graphics/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/skeleton/atlas.h"
#include "tools/fuzz/fuzz_support.h"

namespace {
std::string folder;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    folder = fuzz::useHeadlessDirectorWithPage();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto* atlas = new engine::Atlas();
    if (atlas->initWithText(std::string(fuzz::asText(data, size)), folder, "fuzz.atlas")) {
        for (const engine::AtlasRegion& region : atlas->regions()) {
            fuzz::check(region.page >= 0 && region.page < static_cast<int>(atlas->pages().size()));
            fuzz::check(atlas->findRegion(region.name) != nullptr);
            atlas->pageTexture(region.page);
        }
    }
    atlas->release();
    fuzz::drainAutoreleasePool();
    // Page names differing only after a NUL load the same file under new keys.
    engine::Director::getInstance()->getTextureCache()->removeUnusedTextures();
    return 0;
}

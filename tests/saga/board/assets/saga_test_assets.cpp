/*
 * Makes the assets a board test needs: skeletons, particles and empty sound files are written to a
 * temp folder that FileUtils is then pointed at, and a sprite sheet is drawn in memory and its
 * frames put into the shared frame cache. The constructor does all this, and the destructor takes
 * out the frames, clears the skeleton caches and restores the paths; as these are global, two such
 * objects should not overlap. AssetOptions can leave out stems, animations or frames and change
 * durations. A step that fails is noted in _failures and the rest goes on.
 */
#include "tests/saga/board/assets/saga_test_assets.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <sstream>

#include "engine/graphics/image.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture_cache.h"
#include "engine/platform/file_utils.h"
#include "engine/scene/director.h"
#include "saga/board/common_constant.h"
#include "saga/board/diamond_enums.h"
#include "saga/board/diamond_sprite.h"

namespace sagatest {

namespace {

// In pixels. makeSheet returns false when the frames outgrow this, so adding frames may call for a
// larger sheet.
constexpr int SHEET_WIDTH = 1024, SHEET_HEIGHT = 512;
constexpr int PAGE_PIXELS = 16;
const char* const SHEET_KEY = "saga_test_sheet.png";
const char* const SAGA_ROOT = "Buzzaria";

struct FrameSize {
    std::string name;
    int width, height;
};

// The pattern must take exactly one int; a result over 63 characters is cut to fit.
std::string format(const char* pattern, int value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// The one list of frames. makeSheet, sheetFrameNames and the destructor all call it, so a frame
// added here is drawn, listed and removed without further edits. Order sets each frame's place and
// colour, so inserting one shifts those after it.
std::vector<FrameSize> sheetFrames() {
    std::vector<FrameSize> frames;
    auto square = [&](const std::string& name) {
        frames.push_back({name, CELL_PIXELS, CELL_PIXELS});
    };
    for (std::string_view colour : Buzzaria::DIAMOND_COLOR_PICTURES) {
        square(std::string(colour) + ".png");
        square(std::string(colour) + "_sick.png");
        square(std::string(colour) + "_border.png");
    }
    for (const char* name : {"selecting_icon.png", "hyper_cube_cell.png", "cell_grass.png",
                             "cell_water.png", "cell_grass_sick.png"})
        square(name);
    frames.push_back({"square_gray.png", CELL_PIXELS + 4, CELL_PIXELS + 4});
    frames.push_back({"scan_line.png", CELL_PIXELS, 8});
    frames.push_back({"hyper_cube_scan_line.png", CELL_PIXELS, 8});
    frames.push_back({"star_gem_effect.png", 24, 24});
    // Each number gives three frames: 3 makes Tile_3.png, Tile_3_large.png and
    // Tile_3_large_line.png.
    for (int tile : {1, 3, 5, 7}) {
        frames.push_back({format("Tile_%i.png", tile), 24, 24});
        frames.push_back({format("Tile_%i_large.png", tile), 24, 24});
        frames.push_back({format("Tile_%i_large_line.png", tile), 24, 24});
    }
    return frames;
}

// A colour of its own for each frame, so that drawings tell them apart.
engine::Color4B frameColour(std::size_t index) {
    // Channels stay within 40-239. Index 1 gives 40 + 111 = 151, 40 + 185 = 225 and 40 + 259 % 200
    // = 99. The first channel alone differs over 200 indices in a row, because 111 and 200 share
    // no factor.
    auto channel = [&](std::size_t k) {
        return static_cast<std::uint8_t>(40 + (index * k * 37) % 200);
    };
    return {channel(3), channel(5), channel(7), 255};
}

// The rectangle must lie wholly inside the buffer; nothing is clipped.
void fill(engine::PixelBuffer& pixels, int left, int top, int width, int height,
          engine::Color4B colour) {
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) {
            // Rows follow one another at four bytes a pixel: on a sheet 1024 wide, x 2 and y 1
            // start at byte (1024 + 2) * 4 = 4104.
            std::uint8_t* p = &pixels.rgba[(static_cast<std::size_t>(y) * pixels.width + x) * 4];
            p[0] = colour.r;
            p[1] = colour.g;
            p[2] = colour.b;
            p[3] = colour.a;
        }
}

bool writeSolidPicture(const std::string& file, int size, engine::Color4B colour) {
    engine::PixelBuffer pixels{size, size, std::vector<std::uint8_t>(size * size * 4, 0)};
    fill(pixels, 0, 0, size, size, colour);
    engine::Image* image = engine::Image::createWithPixels(std::move(pixels), false);
    return image && image->saveToFile(file);
}

// The attachment name `body` must match the region in atlasText. The picture is placed by its
// centre, so a y of size / 2 rests its lower edge on the root. Each animation moves the root 2
// units between two keys, and the time of the second key gives the animation its length.
std::string skeletonJson(const AssetOptions& options, const Buzzaria::SkeletonStem& stem) {
    const float size = CELL_UNITS * 2;
    std::ostringstream json;
    json << "{\n  \"skeleton\": {\"width\": " << size << ", \"height\": " << size << "},\n"
         << "  \"bones\": [{\"name\": \"root\"}],\n"
         << "  \"slots\": [{\"name\": \"body\", \"bone\": \"root\", \"attachment\": \"body\"}],\n"
         << "  \"skins\": {\"default\": {\"body\": {\"body\": {\"y\": " << size / 2
         << ", \"width\": " << size << ", \"height\": " << size << "}}}},\n"
         << "  \"animations\": {";
    bool first = true;
    for (const Buzzaria::SkeletonAnimationName& animation : stem.animations) {
        // Skipped before the comma is written, so leaving out the first animation leaves no stray
        // comma; with all left out the object is just empty.
        if (options.missingAnimations.count(stem.stem + "/" + animation.name)) continue;
        json << (first ? "\n" : ",\n");
        first = false;
        json << "    \"" << animation.name << "\": {\"bones\": {\"root\": {\"translate\": ["
             << "{\"time\": 0, \"x\": 0, \"y\": 0}, {\"time\": "
             << animationSeconds(options, stem.stem, animation) << ", \"x\": 0, \"y\": 2}]}}}";
    }
    json << "\n  }\n}\n";
    return json.str();
}

// The single region covers the whole page, and the size in the skeleton decides how large it is
// drawn. `page` is a bare file name because the picture lies beside the atlas.
std::string atlasText(const std::string& page) {
    std::ostringstream atlas;
    atlas << "\n"
          << page << "\nsize: " << PAGE_PIXELS << "," << PAGE_PIXELS
          << "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
          << "body\n  rotate: false\n  xy: 0, 0\n  size: " << PAGE_PIXELS << ", " << PAGE_PIXELS
          << "\n  orig: " << PAGE_PIXELS << ", " << PAGE_PIXELS
          << "\n  offset: 0, 0\n  index: -1\n";
    return atlas.str();
}

// An emitter of a few particles that dies out within a second.
std::string emitterPlist(const std::string& texture) {
    // Emission lasts 0.2 seconds and a particle lives 0.3, so the last one is gone after about
    // 0.5.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><integer>10</integer><key>duration</key><real>0.2</real>
<key>emitterType</key><real>0</real><key>particleLifespan</key><real>0.3</real>
<key>speed</key><real>30</real><key>angleVariance</key><real>360</real>
<key>startParticleSize</key><real>6</real><key>textureFileName</key><string>)" +
           texture + R"(</string>
</dict></plist>)";
}

}  // namespace

// A duration set under `stem/animation` wins over both defaults. skeletonJson writes this same
// result into the file, so a test that asks here learns the length the written skeleton has.
float animationSeconds(const AssetOptions& options, const std::string& stem,
                       const Buzzaria::SkeletonAnimationName& animation) {
    auto it = options.durations.find(stem + "/" + animation.name);
    if (it != options.durations.end()) return it->second;
    return animation.drivesFlow ? FLOW_ANIMATION_SECONDS : ANIMATION_SECONDS;
}

std::vector<std::string> sheetFrameNames() {
    std::vector<std::string> names;
    for (const FrameSize& frame : sheetFrames()) names.push_back(frame.name);
    return names;
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string>& sagaSoundFiles() {
    static const std::vector<std::string> FILES = {
        "block_select.mp3", "egg_hatched.mp3",   "happy_1.mp3",      "happy_2.mp3",
        "lotus_up.mp3",     "honey_up.mp3",      "fly_trap_hit.mp3", "net_broken.mp3",
        "frog_moving.mp3",  "block_move.mp3",    "block_join.mp3",   "block_drop.mp3",
        "magic.mp3",        "explode_flame.wav", "explode_star.wav", "explode_rainbow.mp3",
    };
    return FILES;
}

// The old roots and search paths are saved before anything changes, for the destructor to put
// back. Skeleton caches are cleared so that data from an earlier folder is not reused, and
// FileUtils forgets its cached lookups only after the new paths are set, so that names resolve in
// the temp folder.
SagaTestAssets::SagaTestAssets(AssetOptions options)
    : _options(std::move(options)),
      _roots(engine::FileUtils::getInstance()->getResourceRoots()),
      _searchPaths(engine::FileUtils::getInstance()->getSearchPaths()) {
    Buzzaria::CommonConstant::clearSkeletonCaches();
    writeSkeletons();
    writeParticles();
    writeSounds();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoots({_dir.path()});
    files->setSearchPaths({"Buzzaria", "Buzzaria/sound", "Buzzaria/BZParticles",
                           "Buzzaria/Animation", "Buzzaria/AnimationInsect"});
    files->purgeCachedEntries();
    check(!_dir.path().empty(), "the temp folder");
    check(makeSheet(), "the sprite sheet");
    Buzzaria::CommonConstant::CELL_WIDTH = CELL_UNITS;
    Buzzaria::CommonConstant::CELL_HEIGHT = CELL_UNITS;
}

// The caches outlive this object, so what it put there is taken out by hand. Names are removed
// whether or not missingFrames held them back. The purge comes after the paths are restored, so no
// lookup keeps pointing into the temp folder.
SagaTestAssets::~SagaTestAssets() {
    Buzzaria::CommonConstant::clearSkeletonCaches();
    Buzzaria::CommonConstant::listStaticsCells.clear();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const FrameSize& frame : sheetFrames()) frames->removeSpriteFrameByName(frame.name);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoots(_roots);
    files->setSearchPaths(_searchPaths);
    files->purgeCachedEntries();
}

// Not called by the constructor, so a test chooses whether skeletons are loaded ahead or on
// demand.
void SagaTestAssets::preloadSkeletons() const {
    Buzzaria::DiamondSprite::preloadAllSkeletonData();
}

// Drops one entry and leaves the others cached, unlike clearSkeletonCaches.
void SagaTestAssets::forgetSkeleton(const std::string& key) const {
    Buzzaria::CommonConstant::listSkeletonDiamonds.erase(key);
}

std::string SagaTestAssets::skeletonBase(const Buzzaria::SkeletonStem& stem) const {
    return _dir.at(std::string(SAGA_ROOT) + "/" + stem.folder + "/" + stem.stem + "_spine");
}

void SagaTestAssets::writeSkeletons() const {
    for (const Buzzaria::SkeletonStem& stem : Buzzaria::skeletonStems()) {
        // A missing stem gets none of its three files, whereas a missing animation is only left
        // out of a JSON file that is still written.
        if (_options.missingStems.count(stem.stem)) continue;
        const std::string base = skeletonBase(stem);
        const std::string page = stem.stem + "_spine.png";
        _dir.write(std::string(SAGA_ROOT) + "/" + stem.folder + "/" + stem.stem + "_spine.json",
                   skeletonJson(_options, stem));
        _dir.write(std::string(SAGA_ROOT) + "/" + stem.folder + "/" + stem.stem + "_spine.atlas",
                   atlasText(page));
        // _dir.write takes a path relative to the temp folder, but the image is saved by full
        // path, hence `base`.
        check(writeSolidPicture(base + ".png", PAGE_PIXELS, {200, 120, 60, 255}),
              stem.stem + " page picture");
    }
}

void SagaTestAssets::writeParticles() const {
    const std::string folder = std::string(SAGA_ROOT) + "/BZParticles/";
    // The first file here is saved by the image code and not through _dir.write, so the folder has
    // to exist beforehand.
    _dir.makeFolder(folder);
    check(writeSolidPicture(_dir.at(folder + "particle.png"), 8, {255, 255, 255, 255}),
          "particle.png");
    check(writeSolidPicture(_dir.at(std::string(SAGA_ROOT) + "/fire.png"), 8, {255, 160, 40, 255}),
          "fire.png");
    for (const char* plist : {"sick.plist", "Treatment_2.plist"})
        _dir.write(folder + plist, emitterPlist("particle.png"));
}

// Notes the failure without throwing, so one run can report several pieces that could not be made.
void SagaTestAssets::check(bool made, const std::string& what) const {
    if (!made) _failures.push_back(what + " could not be made");
}

void SagaTestAssets::writeSounds() const {
    // The files are empty: enough for a lookup by name, with no sound data in them.
    for (const std::string& file : sagaSoundFiles())
        _dir.write(std::string(SAGA_ROOT) + "/sound/" + file, "");
}

// Packs the frames in rows from the top left, painting each and remembering its rectangle. Cache
// entries come in a second pass, because a sprite frame needs the texture, which is made from the
// finished pixels.
bool SagaTestAssets::makeSheet() const {
    engine::PixelBuffer pixels{SHEET_WIDTH, SHEET_HEIGHT,
                               std::vector<std::uint8_t>(SHEET_WIDTH * SHEET_HEIGHT * 4, 0)};
    struct Placed {
        std::string name;
        engine::Rect rect;
    };
    std::vector<Placed> placed;
    int x = 0, y = 0, rowHeight = 0;
    std::size_t index = 0;
    for (const FrameSize& frame : sheetFrames()) {
        // A frame ending exactly at the edge still fits: 1000 + 24 = 1024 stays, while 1001 + 24
        // opens a new row below the tallest frame of the last one.
        if (x + frame.width > SHEET_WIDTH) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        // Gives up before any texture or cache entry is made, so a sheet that is too small
        // registers no frames at all.
        if (y + frame.height > SHEET_HEIGHT) return false;
        fill(pixels, x, y, frame.width, frame.height, frameColour(++index));
        placed.push_back({frame.name, engine::Rect(static_cast<float>(x), static_cast<float>(y),
                                                   static_cast<float>(frame.width),
                                                   static_cast<float>(frame.height))});
        x += frame.width;
        rowHeight = std::max(rowHeight, frame.height);
    }
    engine::Image* image = engine::Image::createWithPixels(std::move(pixels), false);
    engine::Texture2D* texture =
        engine::Director::getInstance()->getTextureCache()->addImage(image, SHEET_KEY);
    if (!texture) return false;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (const Placed& frame : placed) {
        // A missing frame is still drawn and only kept out of the cache, so the places and colours
        // of the others do not depend on the options.
        if (_options.missingFrames.count(frame.name)) continue;
        cache->addSpriteFrame(engine::SpriteFrame::create(texture, frame.rect), frame.name);
    }
    return true;
}

}  // namespace sagatest

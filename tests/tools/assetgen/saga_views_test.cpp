// Pictures for people to look at, with checks on what they show: every saga picture, frame
// and skeleton page on one labelled sheet, and a board of every piece kind, sick pieces, nets,
// cells and borders drawn by the engine's GL renderer.
#include <gtest/gtest.h>

#include <cstring>

#include "app/resource_template.h"
#include "app/screen_metrics.h"
#include "assetgen_test_support.h"
#include "contact_sheet_support.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/testing/headless_driver.h"
#include "frame/storage/app_settings.h"
#include "frame/ui/game_utils.h"
#include "saga/board/skeleton_table.h"
#include "saga_border_masks.h"

using namespace assetgen_test;
using Buzzaria::SkeletonCover;
using Buzzaria::SkeletonStem;

namespace {

constexpr float IMAGE_SCALE_RATIO = DESIGN_WIDTH / RESOURCE_IPAD.size.width;
constexpr float CELL = 37.5f;

// Joins the two settings in this order. Both tests that call it install the settings from the
// resources first, and must go on doing so.
std::string sagaKey() {
    const AppSettings& s = AppSettings::current();
    return s.getBuzzariaEncryptKey1() + s.getBuzzariaEncryptKey2();
}

// The length check comes first because the subtraction is unsigned: for a string shorter than the
// tail it would wrap to a huge position and compare would throw. For "a.png" and ".png" it
// compares from position 1.
bool endsWith(const std::string& s, const char* tail) {
    const std::size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// Loads the row's skeleton at the game's scale and starts the animation looping on track 0. If
// loading fails it records the failure and returns null.
engine::SkeletonAnimation* skeleton(const SkeletonStem& row, const std::string& animation) {
    const float scale = row.loadScale * (row.timesImageScale ? IMAGE_SCALE_RATIO : 1.0f);
    engine::SkeletonData* data =
        engine::SkeletonData::createWithFiles(row.stem + "_spine.json", row.stem + "_spine.atlas", scale);
    EXPECT_NE(data, nullptr) << row.stem;
    if (!data) return nullptr;
    engine::SkeletonAnimation* node = engine::SkeletonAnimation::createWithData(data);
    node->setAnimation(0, animation, true);
    return node;
}

}  // namespace

TEST(SagaViews, EveryPictureFrameAndSkeletonPageOnOneLabelledSheet) {
    engine::testing::HeadlessDriver driver;
    useTree(ASSET_DIR);
    ASSERT_TRUE(AppSettings::installFromResources());
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<ContactTile> tiles;
    // An empty key marks a sheet whose bytes are used as read; the other sheet is unscrambled
    // before it is decoded.
    for (const auto& [sheet, key] : {std::pair{std::string("bz_assets"), sagaKey()},
                                     std::pair{std::string("BZParticles/Particles"), std::string()}}) {
        std::vector<std::uint8_t> bytes = files->getDataFromFile(sheet + ".png");
        if (!key.empty()) bytes = unscramble(bytes, key);
        for (const auto& [name, r] : frameRects(engine::readPlistFile(sheet + ".plist"))) {
            // Decoded again for every frame, so each tile has its own surface and differs only in
            // the rectangle it shows.
            cairo_surface_t* s = surfaceFromPng(bytes);
            ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << sheet;
            tiles.push_back({sheet + ": " + name, s, r.x, r.y, r.w, r.h});
        }
    }
    std::vector<std::string> pictures;
    // rfind with position 0 returns 0 only for names that begin with "bz_assets", which drops
    // them; any other name gives npos and stays. Both sheets are left out here because their
    // frames were already added one by one.
    for (const Named& n : assetNames("saga_asset_names.txt"))
        if (n.kind == "file" && (endsWith(n.name, ".png") || endsWith(n.name, ".jpg")) && n.name.rfind("bz_assets", 0) &&
            n.name.find("Particles.png") == std::string::npos)
            pictures.push_back(n.name);
    for (const SkeletonStem& row : Buzzaria::skeletonStems()) pictures.push_back(row.stem + "_spine.png");
    for (const std::string& name : pictures) {
        engine::Image* image = engine::Image::createWithImageFile(name);
        ASSERT_NE(image, nullptr) << name;
        cairo_surface_t* s = surfaceFromImage(*image);
        // A picture outside the sheets is shown whole, so its rectangle starts at 0, 0 and spans
        // the full image.
        tiles.push_back({name, s, 0, 0, image->getWidth(), image->getHeight()});
    }
    // Counted before writing, so the check at the end does not depend on what the sheet writer
    // does with the tiles.
    const std::size_t count = tiles.size();
    const std::string path = writeContactSheet(tiles, "saga_contact_sheet.png");
    // Reading the sheet back shows that a decodable file was written. The count over 120 catches a
    // name list or filter that let too little through.
    engine::Image* back = engine::Image::createWithImageFile(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getWidth(), CONTACT_SHEET_WIDTH);
    EXPECT_GT(count, 120u);
}

TEST(SagaViews, BoardOfEveryKindSickAndNettedDrawsEachCreatureWithinItsCell) {
    engine::testing::HeadlessDriver driver;
    ASSERT_TRUE(driver.useRealDrawing());
    useTree(ASSET_DIR);
    ASSERT_TRUE(AppSettings::installFromResources());
    // The frames must be loaded before any sprite below is created by frame name.
    ASSERT_NE(GameUtils::loadEncryptedFrameFile("bz_assets", sagaKey().c_str()), nullptr);

    // Rows from the top: the pieces healthy, then sick; the last row netted and bordered.
    struct Piece {
        const SkeletonStem* row;
        // The tile is a frame name without ".png", so that "_sick" or "_border" can be appended to
        // it.
        std::string animation, tile;
        bool net, border;
    };
    std::vector<Piece> pieces;
    // One entry for each creature row, in table order. The 18 names must be extended when the
    // table gains more creatures than that.
    const char* tiles[] = {"cell_red", "cell_yellow", "cell_blue", "cell_green", "cell_violet", "cell_blue",
                           "cell_red", "cell_green", "cell_yellow", "cell_rainbow", "cell_gray", "cell_gray",
                           "cell_red", "cell_yellow", "cell_blue", "cell_gray", "cell_gray", "cell_violet"};
    // Collected apart, so that all sick pieces follow all healthy ones on the board.
    std::vector<Piece> sick;
    std::size_t i = 0;
    for (const SkeletonStem& row : Buzzaria::skeletonStems()) {
        if (row.cover != SkeletonCover::Creature) continue;
        // The index advances for creature rows only; nets, decorations and effects use up no tile.
        const std::string tile = tiles[i++];
        pieces.push_back({&row, row.animations.front().name, tile, false, false});
        if (row.hasAnimation("sick")) sick.push_back({&row, "sick", tile + "_sick", false, false});
    }
    pieces.insert(pieces.end(), sick.begin(), sick.end());
    // Adds up to eight pieces without passing the 64 cells of the board. Even ones get a net, odd
    // ones a border. Table row k takes tile k, which agrees with the tiles above only while the
    // first eight rows are creatures.
    for (int k = 0; k < 8 && pieces.size() < 64; ++k)
        pieces.push_back({&Buzzaria::skeletonStems()[k], "idle_1", tiles[k], k % 2 == 0, k % 2 == 1});

    engine::Scene* scene = engine::Scene::create();
    // Centres the 300-unit board on (160, 284), so its left edge is at 10 and its top at 434.
    const float left = 160 - 4 * CELL, top = 284 + 4 * CELL;
    const SkeletonStem* net = Buzzaria::findSkeletonStem("spide_net");
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        // Position k counts from the top left, eight to a row, and the integer division gives the
        // row. Piece 9 is in column 1 of row 1: x = 10 + 1.5 x 37.5 = 66.25 and y = 434 - 1.5 x
        // 37.5 = 377.75.
        const float x = left + (k % 8 + 0.5f) * CELL, y = top - (k / 8 + 0.5f) * CELL;
        engine::Sprite* square = engine::Sprite::createWithSpriteFrameName("square_gray.png");
        // Seven percent over a cell, about 40.1 units, so neighbouring squares overlap and leave
        // no gap.
        square->setScale(CELL / square->getContentSize().width * 1.07f);
        square->setPosition(x, y);
        scene->addChild(square);
        engine::Sprite* tile = engine::Sprite::createWithSpriteFrameName(pieces[k].tile + ".png");
        ASSERT_NE(tile, nullptr) << pieces[k].tile;
        tile->setPosition(x, y);
        scene->addChild(tile);
        if (pieces[k].border) {
            engine::Sprite* border = engine::Sprite::createWithSpriteFrameName(pieces[k].tile + "_border.png");
            border->setPosition(x, y);
            // The order from back to front is tile, creature at 1, net at 2 and border at 3.
            scene->addChild(border, 3);
        }
        engine::SkeletonAnimation* creature = skeleton(*pieces[k].row, pieces[k].animation);
        ASSERT_NE(creature, nullptr);
        // The creature is placed below the tile's centre by 0.3 of its height: 10.8 units for a
        // tile 36 high. The net goes down by half the height, to the tile's bottom edge.
        creature->setPosition(x, y - 0.3f * tile->getContentSize().height);
        scene->addChild(creature, 1);
        if (pieces[k].net) {
            engine::SkeletonAnimation* web = skeleton(*net, "idle");
            web->setPosition(x, y - 0.5f * tile->getContentSize().height);
            scene->addChild(web, 2);
        }
    }
    // The border around the pieces' positions, tile by tile at the cell corners.
    auto isCell = [&pieces](int row, int column) { return (7 - row) * 8 + column < static_cast<int>(pieces.size()); };
    // An 8 x 8 board has 9 x 9 corners. Rows count from the bottom here while pieces are stored
    // from the top, hence 7 - row in isCell: row 7, column 0 is piece 0, and row 0, column 0 is
    // piece 56.
    for (int i = 0; i <= 8; ++i)
        for (int j = 0; j <= 8; ++j)
            for (const BorderPiece& p : borderPiecesForMask(cornerMask(i, j, isCell)))
                for (const auto& [layer, opacity] : {std::pair{"", 186}, std::pair{"_large", 186}, std::pair{"_large_line", 255}}) {
                    // Each border piece is drawn three times at the same spot: two layers at
                    // opacity 186, then the line, fully opaque, over them.
                    const std::string name = "Tile_" + std::to_string(p.tile) + layer + ".png";
                    engine::Sprite* tile = engine::Sprite::createWithSpriteFrameName(name);
                    ASSERT_NE(tile, nullptr) << name;
                    tile->setScale(CELL / tile->getContentSize().width);
                    tile->setFlippedX(p.flipX);
                    tile->setFlippedY(p.flipY);
                    // Corner i = 8, j = 0 is the board's top left at (10, 434); i = 0 lies 300
                    // units lower, at 134.
                    tile->setPosition(left + j * CELL, top - (8 - i) * CELL);
                    tile->setOpacity(static_cast<std::uint8_t>(opacity));
                    scene->addChild(tile);
                }
    driver.run(scene);
    engine::PixelBuffer frame = driver.drawFrame();
    engine::Image* shot = engine::Image::createWithPixels(frame, true);
    ASSERT_TRUE(shot->saveToFile(sheetOutput("saga_board_frame.png")));

    // Each creature alone on black: its ink covers a good part of its cell and stays inside it.
    for (const Piece& p : pieces) {
        // Only the healthy and sick pieces are measured, since the last row exists to show nets
        // and borders.
        if (p.net || p.border) continue;
        engine::Scene* alone = engine::Scene::create();
        engine::SkeletonAnimation* creature = skeleton(*p.row, p.animation);
        // No tile is in this scene, so the usual height of 36 units stands in for the tile's
        // height in the same offset as on the board.
        creature->setPosition(160, 284 - 0.3f * 36);
        alone->addChild(creature);
        engine::Director::getInstance()->replaceScene(alone);
        // The step falls between replacing the scene and capturing it. Keep this order, so that
        // the pixels counted belong to this creature.
        driver.steps(1);
        engine::PixelBuffer f = driver.drawFrame();
        int inside = 0, outside = 0;
        // The scene's centre (160, 284) in pixels, with y counted down from the top: 160 x 2 = 320
        // and 284 x 2 = 568 up from the bottom. Half a cell in pixels equals CELL in units, cut to
        // 37.
        const int cx = 320, cy = f.height - 568, half = static_cast<int>(CELL);  // pixels: 2 per unit
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x) {
                engine::Color4B c = f.at(x, y);
                // Black and nearly black pixels count as background, on either side of the cell's
                // edge.
                if (c.r + c.g + c.b < 60) continue;
                (std::abs(x - cx) <= half * 1.1 && std::abs(y - cy) <= half * 1.1 ? inside : outside) += 1;
            }
        // At least 15 percent of a 74 x 74 pixel cell must be inked, which means 822 pixels or
        // more. The area counted as inside reaches 10 percent further, 40 pixels from the centre
        // each way.
        EXPECT_GT(inside, 0.15 * (2 * half) * (2 * half)) << p.row->stem << " " << p.animation;
        EXPECT_EQ(outside, 0) << p.row->stem << " " << p.animation;
    }
}

TEST(SagaViews, EveryAnimationHalfwayThroughShowsItsSkeleton) {
    engine::testing::HeadlessDriver driver;
    ASSERT_TRUE(driver.useRealDrawing());
    useTree(ASSET_DIR);
    // Remembers where each skeleton was placed, in design units, so that the pixel check after
    // drawing can find it again.
    struct Shown {
        std::string label;
        float x, y;
    };
    std::vector<Shown> shown;
    engine::Scene* scene = engine::Scene::create();
    // Eleven boxes of 28 units take 308, from x = 10 to 318 on the 320-unit screen.
    const float box = 28, columns = 11;
    for (const SkeletonStem& row : Buzzaria::skeletonStems())
        for (const auto& a : row.animations) {
            engine::SkeletonAnimation* node = skeleton(row, a.name);
            ASSERT_NE(node, nullptr);
            const engine::SkeletonData* data = node->getSkeletonData();
            // Each skeleton shrunk to one box of the grid, its picture centred there.
            const float scale = std::min(1.0f, box / std::max(data->getWidth(), data->getHeight()));
            // The number already placed is this one's index. Index 12 falls in column 1 of row 1,
            // at x = 10 + 1.5 x 28 = 52 and y = 560 - 1.5 x 28 = 518.
            const float x = 10 + (shown.size() % static_cast<int>(columns) + 0.5f) * box;
            const float y = 560 - (shown.size() / static_cast<int>(columns) + 0.5f) * box;
            node->setScale(scale);
            // Takes off the scaled height of the "body" bone, so that this bone and not the
            // skeleton's origin sits at the box's centre.
            node->setPosition(x, y - data->findBone("body")->y * scale);
            // Replaces the looping animation that the helper started with one that plays once.
            node->setAnimation(0, a.name, false);
            scene->addChild(node);
            // Moves the animation on by half its length before the scene runs: a 2-second one
            // stands at 1 second.
            node->update(data->findAnimation(a.name)->duration * 0.5f);
            shown.push_back({row.stem + " " + a.name, x, y});
        }
    driver.run(scene);
    engine::PixelBuffer frame = driver.drawFrame();
    ASSERT_TRUE(engine::Image::createWithPixels(frame, true)->saveToFile(sheetOutput("saga_skeletons.png")));
    for (const Shown& s : shown) {
        int ink = 0;
        // Converts units to pixels and turns y to count down from the top. The first box, centred
        // at (24, 546), becomes pixel (48, 44). Half a box is 28 pixels, as the box is 56 pixels
        // wide.
        const int px = static_cast<int>(s.x * 2), py = static_cast<int>((568 - s.y) * 2), half = static_cast<int>(box);
        // The window is not clamped to the frame, so the grid itself must stay on the screen: at
        // 640 x 1136 pixels it has room for 20 rows, or 220 animations.
        for (int y = py - half; y < py + half; ++y)
            for (int x = px - half; x < px + half; ++x) {
                engine::Color4B c = frame.at(x, y);
                // The sum is compared first, so each pixel adds 1 or 0.
                ink += c.r + c.g + c.b > 60;
            }
        // More than 40 of the box's 56 x 56 = 3136 pixels must be lit. The check does not stop the
        // loop, so one run names every blank animation.
        EXPECT_GT(ink, 40) << s.label << " shows nothing halfway through";
    }
}

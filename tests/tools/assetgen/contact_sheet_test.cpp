// Pictures for people to look at: a contact sheet of every classic picture and frame, and the
// board drawn by the engine's GL renderer from the generated sheet.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "assetgen_test_support.h"
#include "contact_sheet_support.h"
#include "engine/graphics/image.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/testing/headless_driver.h"
#include "tools/assetgen/common/canvas.h"

using namespace assetgen_test;

TEST(ContactSheet, EveryClassicPictureAndFrameOnOneLabelledSheet) {
    engine::testing::HeadlessDriver driver;
    useTree(ASSET_DIR);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string key = buildImageKey();
    // Unscrambling takes the index modulo the key's length, which an empty key would make a
    // division by zero.
    ASSERT_FALSE(key.empty());
    std::vector<ContactTile> tiles;
    // Remembers the effect sheet's frame names so that loose files with the same names are not
    // shown a second time.
    std::set<std::string> effectFrames;
    for (const char* sheet : {"Assets", "AssetsEffect"}) {
        std::vector<std::uint8_t> bytes = files->getDataFromFile(std::string(sheet) + ".png");
        // Only this sheet is stored scrambled. XOR with the repeated key undoes itself, so the
        // same step restores the PNG bytes.
        if (std::string(sheet) == "Assets") bytes = unscramble(bytes, key);
        for (const auto& [name, r] : frameRects(engine::readPlistFile(std::string(sheet) + ".plist"))) {
            // The sheet is decoded again for every frame because the sheet writer destroys one
            // surface per tile.
            cairo_surface_t* s = surfaceFromPng(bytes);
            ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << sheet;
            tiles.push_back({std::string(sheet) + ": " + name, s, r.x, r.y, r.w, r.h});
            if (std::string(sheet) == "AssetsEffect") effectFrames.insert(name);
        }
    }
    for (const Named& n : assetNames()) {
        // The length test comes before the substr, since size() - 4 would wrap around for a
        // shorter name.
        if (n.kind != "file" || n.name.size() < 4 || n.name.substr(n.name.size() - 4) != ".png") continue;
        // Both sheets are already on show frame by frame.
        if (n.name == "Assets.png" || n.name == "AssetsEffect.png" || effectFrames.count(n.name)) continue;
        cairo_surface_t* s = surfaceFromPng(files->getDataFromFile(n.name));
        ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << n.name;
        tiles.push_back({n.name, s, 0, 0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)});
    }

    const std::string path = writeContactSheet(tiles, "contact_sheet.png");
    engine::Image* back = engine::Image::createWithImageFile(path);
    // Reading the file back shows that what was written is a picture that decodes, and its width
    // must be 12 cells of 150.
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getWidth(), CONTACT_SHEET_WIDTH);
    // Guards against a sheet that is valid but nearly empty, for example when the name list could
    // not be opened. Only the tile count is read here, as the pictures are already freed.
    EXPECT_GT(tiles.size(), 250u);
}

TEST(ContactSheet, GemsDrawnFromTheSheetShowTheirColoursOnTheBoard) {
    engine::testing::HeadlessDriver driver;
    // The test judges pixels, so it cannot go on without real drawing.
    ASSERT_TRUE(driver.useRealDrawing());
    useTree(ASSET_DIR);
    std::vector<std::uint8_t> plain = unscramble(engine::FileUtils::getInstance()->getDataFromFile("Assets.png"), buildImageKey());
    engine::Image* image = engine::Image::createWithImageData(plain.data(), plain.size(), "Assets.png");
    ASSERT_NE(image, nullptr);
    // The file on disk is scrambled, so the texture is made from the restored bytes and passed
    // along with the frame list.
    engine::Texture2D* texture = engine::Director::getInstance()->getTextureCache()->addImage(image, "Assets");
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Assets.plist", texture));

    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* board = engine::Sprite::create("NEN_CARO.png");
    ASSERT_NE(board, nullptr);
    board->setPosition(160, 284);
    // Added before the gems so that they are drawn on top of it.
    scene->addChild(board);
    // Eight cells of 38 centred on (160, 284) put the board's lower left corner at (8, 132).
    const float cell = 38, left = 160 - 4 * cell, bottom = 284 - 4 * cell;
    // Gives 1 to 7. The value moves by 1 along a row and by 3 along a column, modulo 7, so
    // neighbours differ and each row of eight shows all seven colours.
    auto colourAt = [](int row, int column) { return (row * 3 + column) % 7 + 1; };
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            engine::Sprite* gem = engine::Sprite::createWithSpriteFrameName(
                "diamond_" + std::to_string(colourAt(row, column)) + "_0.png");
            ASSERT_NE(gem, nullptr);
            gem->setPosition(left + (column + 0.5f) * cell, bottom + (row + 0.5f) * cell);
            scene->addChild(gem);
        }
    driver.run(scene);
    engine::PixelBuffer frame = driver.drawFrame();
    // The sampling below relies on two pixels per unit, which a 640 pixel frame gives for a 320
    // unit width.
    ASSERT_EQ(frame.width, 640);
    engine::Image* shot = engine::Image::createWithPixels(frame, true);
    ASSERT_TRUE(shot->saveToFile(sheetOutput("board_frame.png")));

    // Average colour a little right of and below each gem's centre (away from the highlight).
    auto average = [&](float dx, float dy) {
        double r = 0, g = 0, b = 0;
        // Scene y runs upwards and picture rows run downwards, hence 568 - dy. The first gem's
        // centre (27, 151) becomes pixel (59, 839) with the offset of 5.
        const int px = static_cast<int>(dx * 2) + 5, py = static_cast<int>((568 - dy) * 2) + 5;
        for (int y = py - 3; y <= py + 3; ++y)
            for (int x = px - 3; x <= px + 3; ++x) {
                engine::Color4B p = frame.at(x, y);
                r += p.r, g += p.g, b += p.b;
            }
        // The loops cover 7 by 7 pixels, so each sum is divided by 49.
        return std::array<double, 3>{r / 49, g / 49, b / 49};
    };
    using Test = bool (*)(double, double, double);
    // Indexed by gem colour, which starts at 1, so entry 0 is null and is not called. The tests
    // compare channels with each other instead of with exact values, which leaves room for
    // shading.
    const Test looks[8] = {
        nullptr,
        [](double r, double g, double b) { return r > g + 60 && r > b + 60; },              // red
        [](double r, double g, double b) { return r > g && g > b + 20 && r > b + 80; },     // orange
        [](double r, double g, double b) { return r > b + 80 && g > b + 80; },              // yellow
        [](double r, double g, double b) { return g > r + 40 && g > b + 20; },              // green
        [](double r, double g, double b) { return b > r + 60 && b > g; },                   // blue
        [](double r, double g, double b) { return r > g + 30 && b > g + 30; },              // purple
        [](double r, double g, double b) { return std::min({r, g, b}) > 150; },             // white
    };
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            auto [r, g, b] = average(left + (column + 0.5f) * cell, bottom + (row + 0.5f) * cell);
            const int colour = colourAt(row, column);
            // EXPECT lets the loop go on, so one run reports every gem with a wrong colour.
            EXPECT_TRUE(looks[colour](r, g, b)) << "colour " << colour << " at " << row << "," << column
                                                << " seen as " << r << " " << g << " " << b;
        }
}

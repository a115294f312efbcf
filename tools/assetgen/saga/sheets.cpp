// Stage "saga_sheets": the saga's packed sheet "bz_assets" (scrambled with the two saga key
// settings) and the plain effect sheet "BZParticles/Particles.plist". Frames named like the
// classic sheets' frames are the classic pictures: a later sheet replaces frames of the same
// name in the frame cache.
#include <cstdio>
#include <string>
#include <vector>

#include "saga/board/common_constant.h"
#include "tools/assetgen/common/output.h"
#include "tools/assetgen/common/shared_frames.h"
#include "tools/assetgen/common/sheet.h"
#include "tools/assetgen/saga/art_board_border.h"
#include "tools/assetgen/saga/art_map.h"
#include "tools/assetgen/saga/art_sparks.h"
#include "tools/assetgen/saga/art_tiles.h"
#include "tools/assetgen/saga/map_sizes.h"
#include "tools/assetgen/saga/menu_frames.h"
#include "tools/assetgen/saga/widget_frames.h"

using namespace assetgen;
using namespace assetgen::saga;

namespace {

// Largest side allowed, inclusive: a sheet 2048 high passes, one of 2049 fails.
constexpr int MAX_SHEET = 2048;

// Run on each sheet after packing and before its files are written, since the packer is only given
// a width and the height follows from the frames. The name serves the error message alone.
void checkSize(const PackedSheet& sheet, const std::string& name) {
    if (sheet.width > MAX_SHEET || sheet.height > MAX_SHEET) fail(name + " is larger than 2048 x 2048");
}

// Makes an empty canvas whose pixel size comes from mapPixels, so the sizes of the map pictures
// are kept there and not here. The caller owns the canvas, draws on it and then moves it into a
// frame.
std::unique_ptr<Canvas> mapCanvas(const std::string& sizeRow) {
    auto [w, h] = mapPixels(sizeRow);
    return std::make_unique<Canvas>(w, h);
}

// Level nodes ("map_node_<stars>.png", "map_node_unlocked.png" at the size of "map_node"),
// gates and path dots.
void appendMapFrames(std::vector<SheetFrame>& f) {
    // Here -1 stands for the unlocked node, and 0 to 3 give "map_node_0.png" to "map_node_3.png".
    // All five share one size, so swapping one for another doesn't shift the node.
    for (int stars = -1; stars <= 3; ++stars) {
        auto c = mapCanvas("map_node");
        drawLevelNode(*c, stars);
        // Drawing has to be finished by now: the move hands the canvas to the frame and leaves c
        // null.
        f.push_back({stars < 0 ? "map_node_unlocked.png" : "map_node_" + std::to_string(stars) + ".png", std::move(c)});
    }
    // Both states use the "map_barrier" size, so an opened gate covers the same area as a closed
    // one.
    for (bool open : {false, true}) {
        auto c = mapCanvas("map_barrier");
        drawBarrier(*c, open);
        f.push_back({open ? "map_barrier_open.png" : "map_barrier.png", std::move(c)});
    }
    // Each name is used twice, as the size row given to mapPixels and as the stem of the frame's
    // file name, so a new dot needs a row there too.
    const std::pair<const char*, std::uint32_t> dots[] = {
        {"small_node", 0xfff0c0}, {"small_node_pink", 0xff8ab8}, {"small_node_blue", 0x6ac0ff}, {"small_node_green", 0x8ae06a}};
    for (const auto& [name, colour] : dots) {
        auto c = mapCanvas(name);
        drawPathDot(*c, hex(colour));
        f.push_back({std::string(name) + ".png", std::move(c)});
    }
}

// Collects the frames of the packed sheet in one vector, which owns their canvases. The frame
// names are the keys the game finds pictures by, so renaming one here breaks its lookup there.
std::vector<SheetFrame> assetFrames() {
    std::vector<SheetFrame> f;
    // The names list must have an entry for each index below PIECE_COLOURS. Every colour yields
    // three frames: the plain tile, the "_sick" tile and the "_border".
    for (int colour = 0; colour < PIECE_COLOURS; ++colour) {
        const std::string name = pieceColourNames()[colour];
        f.push_back({name + ".png", pieceTile(colour, false)});
        f.push_back({name + "_sick.png", pieceTile(colour, true)});
        f.push_back({name + "_border.png", pieceBorder(colour)});
    }
    f.push_back({"cell_grass.png", groundCell("grass")});
    f.push_back({"cell_grass_sick.png", groundCell("grass_sick")});
    f.push_back({"cell_water.png", groundCell("water")});
    f.push_back({"square_gray.png", graySquare()});
    // The name carries the kind's own number, not its place in the list, so reordering the list
    // keeps the names. A kind 7, say, would give "Tile_7.png", "Tile_7_large.png" and
    // "Tile_7_large_line.png", one for each layer.
    for (int kind : BORDER_TILE_KINDS) {
        const std::string stem = "Tile_" + std::to_string(kind);
        f.push_back({stem + ".png", borderTile(kind, BorderLayer::Base)});
        f.push_back({stem + "_large.png", borderTile(kind, BorderLayer::Body)});
        f.push_back({stem + "_large_line.png", borderTile(kind, BorderLayer::Line)});
    }
    f.push_back({"hyper_cube_cell.png", hyperCubeCell()});
    f.push_back({"selecting_icon.png", selectingIcon()});
    f.push_back({"move.png", moveMeter()});
    f.push_back({"booster_background.png", boosterBackground()});
    f.push_back({"button_target.png", targetSlot()});
    f.push_back({"button_option.png", optionButton()});
    // These helpers append to the same vector, so their names share one namespace with the frames
    // above.
    appendMapFrames(f);
    appendWidgetFrames(f);
    appendMenuFrames(f);
    return f;
}

std::vector<SheetFrame> effectFrames() {
    std::vector<SheetFrame> f;
    f.push_back({"scan_line.png", scanLine(false)});
    f.push_back({"hyper_cube_scan_line.png", scanLine(true)});
    f.push_back({"star_gem_circle.png", starGemCircle()});
    f.push_back({"star_gem_effect.png", starGemEffect()});
    f.push_back({"star_gem_line.png", starGemLine()});
    f.push_back({"star_gem_vertex.png", starGemVertex()});
    f.push_back({"hyper_cube_circle_1.png", hyperCubeCircle(1)});
    f.push_back({"hyper_cube_circle_2.png", hyperCubeCircle(2)});
    // The -1 asks for the picture without a number; the numbered ones follow from 0.
    f.push_back({"hyper_cube_lighting.png", hyperCubeLighting(-1)});
    // The count comes from the game's own constant, so the sheet and the code that plays the
    // frames can't drift apart. A count of 4 would give the suffixes _0 to _3.
    for (int i = 0; i < Buzzaria::CommonConstant::HYPER_CUBE_LIGHTING_FRAME_COUNT; ++i)
        f.push_back({"hyper_cube_lighting_" + std::to_string(i) + ".png", hyperCubeLighting(i)});
    f.push_back({"hyper_cube_rainbow.png", hyperCubeRainbow()});
    f.push_back({"fire.png", fireDot()});
    f.push_back({"small_fire.png", smallFire()});
    f.push_back({"flame_gem_fire.png", flameGemFire()});
    f.push_back({"VongTronLUA.png", fireRing()});
    for (int i = 0; i < 3; ++i) f.push_back({"wave_" + std::to_string(i) + ".png", wave(i)});
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args = parseArguments(argc, argv, "assetgen_saga_sheets");
    // The key is read before any output is opened, and only the first sheet needs it.
    const std::string key = readImageKey(args.settings, "buzzariaEncryptKey1", "buzzariaEncryptKey2", true);
    Output out(args.out);

    std::vector<SheetFrame> assets = assetFrames();
    // The page name passed to the packer has to match the file name written below, because the
    // picture and its plist are used as a pair.
    PackedSheet sheet = packSheet(assets, "bz_assets.png", 1024);
    checkSize(sheet, "bz_assets");
    // Works on the picture's bytes in place, so it must come before the write. The plist is
    // written as it is.
    scramble(sheet.png, key);
    out.write("Buzzaria/bz_assets.png", sheet.png);
    out.write("Buzzaria/bz_assets.plist", sheet.plist);

    std::vector<SheetFrame> effects = effectFrames();
    // Packed at half the width of the sheet above, and written without the scrambling step.
    PackedSheet effectSheet = packSheet(effects, "Particles.png", 512);
    checkSize(effectSheet, "Particles");
    out.write("Buzzaria/BZParticles/Particles.png", effectSheet.png);
    out.write("Buzzaria/BZParticles/Particles.plist", effectSheet.plist);

    std::printf("assetgen_saga_sheets: %d files\n", out.filesWritten());
    return 0;
}

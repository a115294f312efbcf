// The board's border tiles laid as the board lays them, at every cell corner by the four-cell
// mask, over boards of several shapes: across every shared tile edge the pictures continue,
// the border keeps one distance from the cells' edge everywhere, and it never covers a cell.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <set>

#include "assetgen_test_support.h"
#include "contact_sheet_support.h"
#include "engine/testing/headless_driver.h"
#include "frame/storage/app_settings.h"
#include "saga_border_masks.h"

using namespace assetgen_test;

namespace {

constexpr int T = 75;        // one cell in the sheet's pixels: the tile's side and pitch
// Tiles are centred on cell corners, so the picture reaches half a tile past the board on each
// side: 9 * 75 = 675 pixels, with the cells between 37.5 and 637.5.
constexpr int SIDE = 9 * T;  // the 9 x 9 corners of a board, tile by tile
const char* const LAYERS[] = {"", "_large", "_large_line"};
constexpr int LAYER_COUNT = 3;

using Shape = std::array<const char*, 8>;  // rows from the top (row 7) down, '#' a cell

struct NamedShape {
    const char* name;
    Shape rows;
};

const NamedShape SHAPES[] = {
    {"single",
     {"........", "........", "........", "...#....", "........", "........", "........",
      "........"}},
    {"square",
     {"........", "........", "...##...", "...##...", "........", "........", "........",
      "........"}},
    {"L",
     {"........", ".#......", ".#......", ".#......", ".####...", "........", "........",
      "........"}},
    {"ring",
     {"........", ".#####..", ".#...#..", ".#.#.#..", ".#...#..", ".#####..", "........",
      "........"}},
    {"diagonal",
     {"........", ".#......", "..#.....", "...#.#..", "....#...", ".....#..", "......#.",
      "#......#"}},
    {"full with holes",
     {"########", "##.#####", "########", "###..###", "###..###", "#######.", ".#######",
      "####.###"}},
};

// Row 7 is stored first, so the row index is flipped. Nothing checks the range here: both indexes
// must lie in 0 to 7.
bool isCell(const Shape& s, int row, int column) {
    return s[7 - row][column] == '#';
}

std::string sagaKey() {
    const AppSettings& a = AppSettings::current();
    return a.getBuzzariaEncryptKey1() + a.getBuzzariaEncryptKey2();
}

class Board {
public:
    // One layer of every border tile, as the sheet holds them.
    explicit Board(const std::map<int, cairo_surface_t*>& tiles, const Shape& shape) {
        _surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, SIDE, SIDE);
        cairo_t* cr = cairo_create(_surface);
        for (int i = 0; i <= 8; ++i)
            for (int j = 0; j <= 8; ++j) {
                // Masks 0 (no cell around the corner) and 15 (four cells) give no pieces and leave
                // the spot clear; 6 and 9 give two pieces, painted over each other.
                const int mask =
                    cornerMask(i, j, [&](int r, int c) { return isCell(shape, r, c); });
                for (const BorderPiece& p : borderPiecesForMask(mask)) {
                    // Centred on the corner point, mirrored about it.
                    cairo_save(cr);
                    // y grows downwards while rows grow upwards, hence 8 - i: corner (0, 0) has
                    // its centre at (37.5, 637.5). T is odd, so the half must be fractional for
                    // plain and mirrored tiles alike to cover whole pixels.
                    cairo_translate(cr, j * T + T / 2.0, (8 - i) * T + T / 2.0);
                    cairo_scale(cr, p.flipX ? -1 : 1, p.flipY ? -1 : 1);
                    cairo_set_source_surface(cr, tiles.at(p.tile), -T / 2.0, -T / 2.0);
                    // The filter belongs to the source pattern, which the call above replaces, so
                    // it is set again for each piece. Nearest copies the tile's pixels unblended,
                    // which the seam comparison relies on.
                    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
                    cairo_paint(cr);
                    cairo_restore(cr);
                }
            }
        cairo_destroy(cr);
        // at() reads pixels straight from the surface's memory, so pending drawing must be flushed
        // first.
        cairo_surface_flush(_surface);
    }
    ~Board() { cairo_surface_destroy(_surface); }
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    std::uint32_t at(int x, int y) const {
        const auto* words =
            reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(_surface));
        // The stride is in bytes and may exceed the width, so it is divided by the four bytes of a
        // pixel. Each word holds alpha in its top byte, with the colours premultiplied by it. The
        // caller keeps x and y inside the picture.
        return words[y * (cairo_image_surface_get_stride(_surface) / 4) + x];
    }
    int alpha(int x, int y) const { return static_cast<int>(at(x, y) >> 24); }
    cairo_surface_t* surface() const { return _surface; }

private:
    cairo_surface_t* _surface;
};

int channelDifference(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8)
        most = std::max(most, std::abs(static_cast<int>(a >> shift & 0xff) -
                                       static_cast<int>(b >> shift & 0xff)));
    return most;
}

// Where the border's body lies along a line leaving a cell's edge: the first and last offset,
// in pixels from the edge, of the opaque run that starts nearest the edge.
struct BodyRun {
    int first = -1, last = -1;
    bool operator==(const BodyRun& o) const { return first == o.first && last == o.last; }
};

BodyRun bodyRun(const Board& body, int x, int y, int dx, int dy) {
    BodyRun run;
    // Stopping at 30 keeps probes from cells at the rim inside the half tile of 37 pixels around
    // the board. Opaque offsets 1 to 8 give {1, 8}; no opaque pixel leaves {-1, -1}.
    for (int k = 0; k <= 30; ++k) {
        const bool opaque = body.alpha(x + k * dx, y + k * dy) >= 128;
        if (opaque && run.first < 0) run.first = k;
        if (!opaque && run.first >= 0) break;
        if (opaque) run.last = k;
    }
    return run;
}

class SagaBoardBorder : public ::testing::Test {
protected:
    void SetUp() override {
        useTree(ASSET_DIR);
        // Settings must be installed before sagaKey() reads them to unscramble the sheet.
        ASSERT_TRUE(AppSettings::installFromResources());
        std::vector<std::uint8_t> bytes =
            unscramble(readBytes(ASSET_DIR + "/Buzzaria/bz_assets.png"), sagaKey());
        _sheet = surfaceFromPng(bytes);
        ASSERT_EQ(cairo_surface_status(_sheet), CAIRO_STATUS_SUCCESS);
        const auto frames =
            frameRects(engine::readPlistFile(ASSET_DIR + "/Buzzaria/bz_assets.plist"));
        for (int layer = 0; layer < LAYER_COUNT; ++layer)
            for (int tile : {1, 3, 5, 7}) {
                const std::string name = "Tile_" + std::to_string(tile) + LAYERS[layer] + ".png";
                auto found = frames.find(name);
                ASSERT_NE(found, frames.end()) << name;
                const FrameRect& r = found->second;
                ASSERT_EQ(r.w, T) << name;
                ASSERT_EQ(r.h, T) << name;
                _tiles[layer][tile] =
                    cairo_surface_create_for_rectangle(_sheet, r.x, r.y, r.w, r.h);
            }
        const FrameRect square = frames.at("square_gray.png");
        _square =
            cairo_surface_create_for_rectangle(_sheet, square.x, square.y, square.w, square.h);
        _squareSide = square.w;
    }
    // googletest runs this even after a failed assertion in SetUp, so the surfaces may still be
    // null and the tile maps only partly filled.
    void TearDown() override {
        for (auto& layer : _tiles)
            for (auto& [tile, s] : layer) cairo_surface_destroy(s);
        if (_square) cairo_surface_destroy(_square);
        if (_sheet) cairo_surface_destroy(_sheet);
    }

    engine::testing::HeadlessDriver _driver;
    cairo_surface_t* _sheet = nullptr;
    cairo_surface_t* _square = nullptr;
    int _squareSide = 0;
    std::map<int, cairo_surface_t*> _tiles[LAYER_COUNT];
};

}  // namespace

TEST_F(SagaBoardBorder, TilesJoinAtEveryCornerKeepOneDistanceFromTheCellsAndLeaveTheCellsClear) {
    // Gathered over every shape, so the final check compares edges between boards as well as
    // within one.
    std::vector<BodyRun> runs;
    std::set<int> masks;
    for (const NamedShape& shape : SHAPES) {
        for (int i = 0; i <= 8; ++i)
            for (int j = 0; j <= 8; ++j)
                masks.insert(
                    cornerMask(i, j, [&](int r, int c) { return isCell(shape.rows, r, c); }));
        for (int layer = 0; layer < LAYER_COUNT; ++layer) {
            const Board board(_tiles[layer], shape.rows);
            // Across every edge two tiles share, the pixels on both sides agree.
            int inked = 0, worst = 0;
            // Tiles meet between pixels edge - 1 and edge, first at 74 and 75, last at 599 and
            // 600. Each step checks one vertical and one horizontal seam. inked shows that the
            // seams carry some border, since blank pictures would match too.
            for (int edge = T; edge < SIDE; edge += T)
                for (int k = 0; k < SIDE; ++k)
                    for (const auto& [a, b] :
                         {std::pair{board.at(edge - 1, k), board.at(edge, k)},
                          std::pair{board.at(k, edge - 1), board.at(k, edge)}}) {
                        worst = std::max(worst, channelDifference(a, b));
                        inked += (a >> 24) > 0;
                    }
            EXPECT_LE(worst, 4) << shape.name << " layer " << layer;
            EXPECT_GT(inked, 0) << shape.name << " layer " << layer;
            // Nothing lies on a cell, up to the pixel its edge runs through.
            int onCells = 0;
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 8; ++c) {
                    if (!isCell(shape.rows, r, c)) continue;
                    // The cell's edge lies at c * 75 + 37.5, in the middle of a pixel, so the scan
                    // starts at the next one. Column 3 has edges at 262.5 and 337.5 and checks
                    // pixels 263 to 336.
                    const int left = c * T + T / 2 + 1, top = (7 - r) * T + T / 2 + 1;
                    for (int y = top; y < top + T - 1; ++y)
                        for (int x = left; x < left + T - 1; ++x) onCells += board.alpha(x, y) > 0;
                }
            EXPECT_EQ(onCells, 0) << shape.name << " layer " << layer;
        }
        // Every open cell edge, a quarter of the way in from each of its ends: the body starts
        // and ends at the same offsets from the edge.
        const Board body(_tiles[1], shape.rows);
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) {
                if (!isCell(shape.rows, r, c)) continue;
                // Unlike in the scan above, these are the pixels the edges run through, so offset
                // 0 of a run is the edge pixel itself.
                const int left = c * T + T / 2, right = left + T, top = (7 - r) * T + T / 2,
                          bottom = top + T;
                // Positions off the board count as open; the range tests come first because
                // isCell() would index outside the shape.
                auto open = [&](int row, int column) {
                    return row < 0 || row > 7 || column < 0 || column > 7 ||
                           !isCell(shape.rows, row, column);
                };
                // A tile boundary crosses each cell edge near its middle, so offsets 19 and 56
                // sample the tiles of both its end corners.
                for (int along : {19, T - 19}) {
                    if (open(r, c + 1)) runs.push_back(bodyRun(body, right, top + along, 1, 0));
                    if (open(r, c - 1)) runs.push_back(bodyRun(body, left, top + along, -1, 0));
                    if (open(r + 1, c)) runs.push_back(bodyRun(body, left + along, top, 0, -1));
                    if (open(r - 1, c)) runs.push_back(bodyRun(body, left + along, bottom, 0, 1));
                }
            }
    }
    EXPECT_EQ(masks.size(), 16u) << "the shapes leave some corner mask untried";
    ASSERT_FALSE(runs.empty());
    // The first run serves as the reference for the rest. An absent body, -1 to -1, would pass
    // this line but fails the next, which asks for at least five opaque pixels.
    EXPECT_LE(runs.front().first, 1);
    EXPECT_GE(runs.front().last - runs.front().first, 4);
    int differing = 0;
    for (const BodyRun& run : runs) differing += !(run == runs.front());
    EXPECT_EQ(differing, 0) << "of " << runs.size() << " edges; the first runs "
                            << runs.front().first << " to " << runs.front().last;
}

// The shapes as the board bakes them: grey squares and tiles at the first layer's opacity,
// the lines over them; written for people to look at.
TEST_F(SagaBoardBorder, BoardsOfEveryShapeOnOnePicture) {
    const int count = static_cast<int>(std::size(SHAPES));
    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, count * SIDE / 2, SIDE / 2);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.42, 0.62, 0.30);
    cairo_paint(cr);
    cairo_scale(cr, 0.5, 0.5);
    for (int n = 0; n < count; ++n) {
        const Shape& shape = SHAPES[n].rows;
        cairo_save(cr);
        // The scale of 0.5 already applies, so shifts are in full-size pixels: the board with n =
        // 2 is moved by 1350 and lands at 675 in the picture.
        cairo_translate(cr, n * SIDE, 0);
        // The group collects the squares and two tile layers at full opacity and fades the result
        // once, to about 0.73; fading each separately would let lower parts show through where
        // they overlap.
        cairo_push_group(cr);
        const double square = _squareSide;
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                if (isCell(shape, r, c)) {
                    // Cell (r, c) has its centre at ((c + 1) * 75, (8 - r) * 75); the square is
                    // placed by its own side, which need not be 75.
                    cairo_set_source_surface(cr, _square, (c + 1) * T - square / 2,
                                             (8 - r) * T - square / 2);
                    cairo_paint(cr);
                }
        for (int layer = 0; layer < 2; ++layer) {
            const Board board(_tiles[layer], shape);
            cairo_set_source_surface(cr, board.surface(), 0, 0);
            cairo_paint(cr);
        }
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 186 / 255.0);
        const Board lines(_tiles[2], shape);
        cairo_set_source_surface(cr, lines.surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    const std::string path = sheetOutput("saga_board_borders.png");
    ASSERT_EQ(cairo_surface_write_to_png(sheet, path.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(sheet);
    // Reading the file back checks that it decodes and has the full width, 6 * 675 / 2 = 2025
    // pixels.
    engine::Image* back = engine::Image::createWithImageFile(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getWidth(), count * SIDE / 2);
}

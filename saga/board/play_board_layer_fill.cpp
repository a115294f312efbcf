// The starting pieces: the level's fixed pieces and cell pictures, the initial random items,
// the random fill without ready-made lines, and the cells' sickness step.
#include <numeric>
#include <set>
#include <string>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/graphics/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "saga/board/common_constant.h"
#include "saga/board/diamond_sprite.h"
#include "saga/board/frame_sprite_maker.h"
#include "saga/board/level_info.h"
#include "saga/board/level_record.h"
#include "saga/board/piece_kind.h"
#include "saga/board/play_board_layer.h"

namespace Buzzaria {

namespace {

// The still picture of a grass, water or sick-grass cell and the skeleton over it.
struct CellPicture {
    // Also sets the scale: the skeleton is stretched by the same factors as this picture.
    const char* frame;
    const char* skeletonJson;  // null: the picture shows itself
    // Read only when skeletonJson is set.
    const char* skeletonAtlas;
};

// The pictures are static, so the returned pointer stays valid. Null means that the cell type has
// no picture of its own, and the caller then adds none.
const CellPicture* cellPicture(int cellType) {
    static constexpr CellPicture GRASS{"cell_grass.png", nullptr, nullptr};
    static constexpr CellPicture WATER{"cell_water.png", "cell_water_spine.json",
                                       "cell_water_spine.atlas"};
    static constexpr CellPicture SICK_GRASS{"cell_grass_sick.png", "cell_poison_spine.json",
                                            "cell_poison_spine.atlas"};
    switch (cellType) {
        case CELL_GRASS:
            return &GRASS;
        case CELL_WATER:
            return &WATER;
        case CELL_SICK_GRASS:
            return &SICK_GRASS;
        default:
            return nullptr;
    }
}

// Given to the skeleton when it is created; the stretch to the cell size comes on top through
// setScale.
constexpr float CELL_SKELETON_SCALE = 0.5f;

}  // namespace

// The order matters. The cells come first because the background and both fills read them. The
// counted random items come before the general fill, which leaves no room for them. Sickness comes
// last, when the pieces are in place.
void PlayBoardLayer::createPlayBoard() {
    createCellWithSpecificItems();
    renderBackgroundMap();
    fillInitRandomItems();
    fillInitRemainItems();
    applyCellSickness();
}

void PlayBoardLayer::createCellWithSpecificItems() {
    FrameSpriteMaker frames("PlayBoardLayer::createCellWithSpecificItems");
    // Skeleton files that did not load, tried once.
    std::set<std::string> missingSkeletons;
    const auto decoded = decodedCells();
    const float w = CommonConstant::CELL_WIDTH;
    const float h = CommonConstant::CELL_HEIGHT;
    for (int e = 0; e < BOARD_CELL_COUNT; ++e) {
        const CellInfo& info = decoded[static_cast<std::size_t>(e)];
        const int row = cellListRow(e);
        const int column = cellListColumn(e);
        const auto r = static_cast<std::size_t>(row);
        const auto c = static_cast<std::size_t>(column);
        // Written before the CELL_NONE test, so a position without a cell also overwrites whatever
        // the two maps held there.
        _cells[r][c] = info.cellType;
        _nets[r][c] = info.net;
        if (info.cellType == CELL_NONE) continue;

        if (const CellPicture* picture = cellPicture(info.cellType)) {
            const engine::Vec2 centre = getDiamondPos(row, column);
            // A picture 128 wide in a cell 64 wide gets a scaleX of 0.5. The axes are scaled
            // separately, so the picture fills the cell even if its proportions differ. With no
            // picture, or one of size zero, both stay 1.
            float scaleX = 1, scaleY = 1;
            float height = h;
            if (engine::Sprite* cell = frames.make(picture->frame)) {
                const engine::Size size = cell->getContentSize();
                if (size.width > 0 && size.height > 0) {
                    scaleX = w / size.width;
                    scaleY = h / size.height;
                }
                cell->setScale(scaleX, scaleY);
                cell->setPosition(centre);
                // The height after scaling, used below to set the skeleton on the picture's lower
                // edge: a centre at y 100 and a height of 64 put it at y 68. If the picture could
                // not be made, the plain cell height stands in.
                height = cell->getBoundingBox().size.height;
                addChild(cell, CELL_PICTURE_Z_ORDER);
                CommonConstant::listStaticsCells.pushBack(cell);
                _staticCells.push_back(cell);
                if (picture->skeletonJson) cell->setVisible(false);
            }
            if (picture->skeletonJson && !missingSkeletons.count(picture->skeletonJson)) {
                auto* skeleton = engine::SkeletonAnimation::createWithFile(
                    picture->skeletonJson, picture->skeletonAtlas, CELL_SKELETON_SCALE);
                if (skeleton) {
                    skeleton->setPosition(centre.x, centre.y - height / 2);
                    skeleton->setAnimation(0, "animation", true);
                    skeleton->setScale(scaleX, scaleY);
                    addChild(skeleton, CELL_PICTURE_Z_ORDER);
                } else {
                    missingSkeletons.insert(picture->skeletonJson);
                }
            }
        }

        // No fixed piece here; the cell stays empty for the two random fills.
        if (info.piece <= 0) continue;
        if (!PieceKind::decodePieceCode(info.piece)) {
            engine::log(
                "PlayBoardLayer::createCellWithSpecificItems: level %i row %i column %i "
                "has piece kind %i, which is none; the cell is filled at random",
                getLevel(), row, column, info.piece);
            continue;
        }
        // Fixed pieces are placed without fitsAt or tryPlaceDiamond, so the level's own layout is
        // kept even where the random fills would refuse it. If creation fails the cell is filled
        // at random later.
        if (DiamondSprite* piece = DiamondSprite::create(info.piece, info.net))
            placeDiamond(piece, row, column);
    }
}

void PlayBoardLayer::fillInitRandomItems() {
    const std::vector<int> items = _levelInfo->getListInitItemWithRandomPos();
    engine::RandomSource& random = engine::RandomSource::gameplay();
    std::array<int, BOARD_CELL_COUNT> order{};
    // The place in the list selects the kind and the value is how many to put down. Entries beyond
    // INIT_ITEM_LIST_SIZE are ignored, and a shorter list is fine.
    for (std::size_t p = 0; p < items.size() && p < INIT_ITEM_LIST_SIZE; ++p) {
        const SpawnPiece spawn = pieceForListPosition(static_cast<int>(p));
        if (spawn.kind == ITEM_NONE) continue;
        for (int n = 0; n < items[p]; ++n) {
            DiamondSprite* piece = createPiece(spawn);
            if (!piece) break;
            // Every free cell once, in random order.
            std::iota(order.begin(), order.end(), 0);
            // Swaps each place with one drawn from those up to and including itself, so the order
            // stays a permutation and no cell is tried twice for one piece.
            for (int i = BOARD_CELL_COUNT - 1; i > 0; --i)
                std::swap(order[static_cast<std::size_t>(i)],
                          order[static_cast<std::size_t>(random.nextInt(0, i))]);
            bool placed = false;
            for (int index : order) {
                // Turns the flat index back into a cell: on a board 9 columns wide, index 20 would
                // be row 2, column 2.
                const int row = index / BOARD_COLUMNS;
                const int column = index % BOARD_COLUMNS;
                // The cheap test on plain values comes first. tryPlaceDiamond then checks the real
                // piece on the grid, and placeDiamond gives it its screen position and parent.
                if (!fitsAt(piece->getDiamondType(), piece->isSick(), row, column)) continue;
                if (!tryPlaceDiamond(piece, row, column)) continue;
                placeDiamond(piece, row, column);
                placed = true;
                break;
            }
            if (!placed) {
                // The board only fills up: the rest of this count fits nowhere either.
                engine::log(
                    "PlayBoardLayer::fillInitRandomItems: level %i has no free cell for "
                    "%i piece(s) of kind %i%s; left out",
                    getLevel(), items[p] - n, spawn.kind, spawn.sick ? ", sick" : "");
                // Leaves the loop for this entry only. Later entries are still tried, since
                // another kind may fit where this one does not.
                break;
            }
        }
    }
}

void PlayBoardLayer::fillInitRemainItems() {
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            if (!isCellAt(row, column) || getDiamondAt(row, column)) continue;
            DiamondSprite* piece = createInitRandomDiamond(row, column);
            if (!piece) continue;
            // createPiece makes pieces without a net, so the net stored for the cell is put on
            // here.
            piece->setIsHaveNet(getCellNet(row, column));
            // The piece may already be in its slot, from tryPlaceDiamond, or not yet, from the
            // fallback. placeDiamond handles both.
            placeDiamond(piece, row, column);
        }
    }
}

// Draws from the spawn list until something fits without making a line. The number of draws is
// limited, so a cell where nothing suits still gets a piece, from createFallbackDiamond, and the
// fill comes to an end.
DiamondSprite* PlayBoardLayer::createInitRandomDiamond(int row, int column) {
    const std::vector<int> spawns = _levelInfo->getListPercentSpawn();
    // Draws are plain data until one fits, so the refused ones cost no piece.
    for (int draw = 0; draw < INIT_DRAW_LIMIT; ++draw) {
        const SpawnPiece spawn = drawSpawn(spawns);
        if (!fitsAt(spawn.kind, spawn.sick, row, column)) continue;
        DiamondSprite* piece = createPiece(spawn);
        if (piece && tryPlaceDiamond(piece, row, column)) return piece;
    }
    return createFallbackDiamond(row, column);
}

// Walks the spawn list in order instead of drawing from it, so the first entry that fits is taken
// whatever its percentage. The piece gets its position and state here but no slot; the caller
// places it.
DiamondSprite* PlayBoardLayer::createFallbackDiamond(int row, int column) {
    const std::vector<int> spawns = _levelInfo->getListPercentSpawn();
    const bool grass = getCellType(row, column) == CELL_GRASS;
    SpawnPiece chosen{ITEM_NONE, false};
    // The first round refuses lines and the second accepts them. With the list 30, 0, 20 the
    // second entry is skipped as never spawning. If the first would make a line and the third
    // would not, the third is chosen; if both would, the second round takes the first.
    for (bool allowLine : {false, true}) {
        for (std::size_t p = 0; p < spawns.size() && p < SPAWN_LIST_SIZE; ++p) {
            if (spawns[p] <= 0) continue;
            SpawnPiece spawn = pieceForListPosition(static_cast<int>(p));
            // A sick piece is refused on grass, so it is tried as a healthy one of the same kind.
            if (grass) spawn.sick = false;
            if (spawn.kind == ITEM_NONE || !fitsAt(spawn.kind, spawn.sick, row, column, allowLine))
                continue;
            chosen = spawn;
            break;
        }
        if (chosen.kind != ITEM_NONE) break;
    }
    // Reached when no entry fits even with lines allowed, for example when the list is empty. The
    // ant is taken without a test.
    if (chosen.kind == ITEM_NONE) chosen = {ITEM_ANT, false};
    engine::log(
        "PlayBoardLayer::createInitRandomDiamond: level %i row %i column %i: no spawn "
        "draw fits in %i tries; kind %i%s",
        getLevel(), row, column, INIT_DRAW_LIMIT, chosen.kind,
        fitsAt(chosen.kind, chosen.sick, row, column) ? "" : ", which makes a line");
    DiamondSprite* piece = createPiece(chosen);
    if (piece) {
        piece->setDiamondPosition(row, column);
        piece->setDiamondState(DIAMOND_STATE_NORMAL);
    }
    return piece;
}

// Works on plain values and changes nothing, so it can be asked before a piece exists. The cell
// must exist and be free, and the bans on sick pieces on grass and eggs on water hold even when
// lines are allowed.
bool PlayBoardLayer::fitsAt(int kind, bool sick, int row, int column, bool allowLine) const {
    if (!isCellAt(row, column) || getDiamondAt(row, column)) return false;
    const int cell = getCellType(row, column);
    if (sick && cell == CELL_GRASS) return false;
    if (kind == ITEM_DRAGONFLY_EGG && cell == CELL_WATER) return false;
    // Kinds that cannot be destroyed and ITEM_MAGIC skip the line test.
    if (allowLine || PieceKind::isCanNotDestroy(kind) || kind == ITEM_MAGIC) return true;
    std::array<DiamondSprite*, BOARD_ROWS> run{};
    const int vertical =
        collectRun(kind, row, column, 1, 0, run) + collectRun(kind, row, column, -1, 0, run);
    const int horizontal =
        collectRun(kind, row, column, 0, 1, run) + collectRun(kind, row, column, 0, -1, run);
    // The cell itself is still empty, so two neighbours of the same kind in one direction would
    // complete three. One above and one below add up to 2 and are refused; one above and one to
    // the left count 1 and 1 and are accepted.
    return vertical < 2 && horizontal < 2;
}

// Puts the piece on the grid as a trial, because getListDestroy needs it in place to find its
// group. On success the piece stays in the slot, but its screen position and parent are still to
// be set by placeDiamond. On refusal the slot is empty again, while the piece keeps the position
// and state it was given.
bool PlayBoardLayer::tryPlaceDiamond(DiamondSprite* piece, int row, int column) {
    if (!piece || !isCellAt(row, column) || getDiamondAt(row, column)) return false;
    const int cell = getCellType(row, column);
    if (piece->isSick() && cell == CELL_GRASS) return false;
    if (piece->getDiamondType() == ITEM_DRAGONFLY_EGG && cell == CELL_WATER) return false;
    auto& slot = _diamonds[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    slot = piece;
    piece->setDiamondPosition(row, column);
    piece->setDiamondState(DIAMOND_STATE_NORMAL);
    if (!getListDestroy(piece).empty()) {
        slot = nullptr;
        return false;
    }
    return true;
}

// Used for pieces that come in through the ports. Nothing checks them for lines, so they may
// complete one; checkAllMapForDestroyDiamond finds it once the board rests.
DiamondSprite* PlayBoardLayer::getRandomDiamond() {
    return createPiece(drawSpawn(_levelInfo->getListPercentSpawn()));
}

// Never returns ITEM_NONE, so callers need no test for it. The flag limits the message to one per
// layer, as the same list would otherwise log it at each draw.
SpawnPiece PlayBoardLayer::drawSpawn(const std::vector<int>& spawns) {
    const SpawnPiece spawn = drawSpawnPiece(spawns, engine::RandomSource::gameplay());
    if (spawn.kind != ITEM_NONE) return spawn;
    if (!_emptySpawnLogged)
        engine::log(
            "PlayBoardLayer::getRandomDiamond: level %i spawns nothing; a healthy ant "
            "comes instead",
            getLevel());
    _emptySpawnLogged = true;
    return {ITEM_ANT, false};
}

// Passes a null from create on, so callers have to test the result.
DiamondSprite* PlayBoardLayer::createPiece(SpawnPiece spawn) {
    DiamondSprite* piece = DiamondSprite::create(spawn.kind, false);
    if (piece && spawn.sick) piece->setIsSick(true, false);
    return piece;
}

// The cell must be empty or already hold this piece, since whatever else stood in the slot would
// be overwritten while remaining a child of the layer.
void PlayBoardLayer::placeDiamond(DiamondSprite* piece, int row, int column) {
    _diamonds[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = piece;
    piece->setDiamondPosition(row, column);
    piece->setPosition(getDiamondPos(row, column));
    piece->setDiamondState(DIAMOND_STATE_NORMAL);
    // Skipped for a piece that is already a child of this layer, so placing it again only moves
    // it.
    if (piece->getParent() != this)
        addChild(piece, piece->isCanStunItem() ? CREATURE_Z_ORDER : DIAMOND_Z_ORDER);
}

// The cell decides over the piece: grass cures it, sick grass makes it sick, and other cells leave
// it as it is. The random fills never put a sick piece on grass, so the cure concerns the fixed
// pieces, which are placed without that test.
void PlayBoardLayer::applyCellSickness() {
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            DiamondSprite* piece = getDiamondAt(row, column);
            if (!piece) continue;
            const int cell = getCellType(row, column);
            if (cell == CELL_GRASS && piece->isSick()) piece->setIsSick(false, false);
            if (cell == CELL_SICK_GRASS && !piece->isSick()) piece->setIsSick(true, false);
        }
    }
}

}  // namespace Buzzaria

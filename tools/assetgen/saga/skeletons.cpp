// Stage "saga_skeletons": every skeleton of the saga table with every animation it lists,
// sized for the scale the game loads it at.
#include <cstdio>
#include <functional>
#include <map>

#include "app/resource_template.h"
#include "app/screen_metrics.h"
#include "saga/board/skeleton_table.h"
#include "saga/map_picture_sizes.h"
#include "tools/assetgen/common/art.h"
#include "tools/assetgen/saga/art_creatures.h"
#include "tools/assetgen/saga/art_effects.h"
#include "tools/assetgen/saga/motions.h"
#include "tools/assetgen/saga/skeleton_writer.h"

using namespace assetgen;
using namespace assetgen::saga;
using Buzzaria::SkeletonCover;
using Buzzaria::SkeletonStem;

namespace {

// The scale of a 320-unit-wide screen against the 768-unit pictures the map is laid out in.
constexpr double IMAGE_SCALE_RATIO = DESIGN_WIDTH / RESOURCE_IPAD.size.width;
// Display pixels per design unit of the pictures.
constexpr double PIXELS_PER_UNIT = 2;
// A board cell and the creature drawn on it, in design units.
constexpr double CELL_UNITS = 36;
constexpr double CREATURE_UNITS = 35;

using Paint = std::function<void(Canvas&)>;

// Collects one skeleton while a builder function runs. start() must set the canvas size before
// region() is called, and animations refer to pictures by region name. The finished skeleton is
// moved out at the end, because its regions own their canvases and so cannot be copied.
struct Builder {
    GeneratedSkeleton skeleton;
    std::map<std::string, int> regionIndex;
    // Canvas size shared by the regions of this skeleton; zero until start() fills it in.
    int pixelsW = 0, pixelsH = 0;

    // Runs the painter before returning, so a painter may capture local variables or parameters by
    // reference.
    void region(const std::string& name, const Paint& paint) {
        auto canvas = std::make_unique<Canvas>(pixelsW, pixelsH);
        paint(*canvas);
        // Taken before the push, so it is the index the new region is about to get.
        regionIndex[name] = static_cast<int>(skeleton.regions.size());
        skeleton.regions.push_back({name, std::move(canvas)});
    }
    // An animation showing `region` throughout, or switching to `then` at `switchAt`.
    void animation(const std::string& name, std::vector<Pose> poses, const std::string& region,
                   const std::string& then = "", double switchAt = 0) {
        // The first picture starts at time 0; region times are seconds on the same clock as the
        // poses.
        GeneratedAnimation a{name, std::move(poses), {{0, region}}};
        // An empty `then` means the animation keeps one picture to its end.
        if (!then.empty()) a.regions.push_back({switchAt, then});
        skeleton.animations.push_back(std::move(a));
    }
    // Width in the skeleton's own units, before the game scales it. Motions given as a fraction of
    // it keep their proportion to the picture whatever the row's load scale is.
    double w() const { return skeleton.width; }
};

// The factor the game will apply to this skeleton. A row with load scale 1 and the image flag gets
// 320 / 768, about 0.4167; without the flag it gets its load scale alone.
double gameScale(const SkeletonStem& row) {
    return row.loadScale * (row.timesImageScale ? IMAGE_SCALE_RATIO : 1.0);
}

// Sizes the attachment so that it covers `unitsW` x `unitsH` design units at game scale, its
// centre `centreUnits` above the skeleton's origin.
Builder start(const SkeletonStem& row, double unitsW, double unitsH, double centreUnits, double pixelsScale = 1) {
    Builder b;
    // Must not be zero, since the sizes below are divided by it.
    const double s = gameScale(row);
    b.skeleton.stem = row.stem;
    b.skeleton.folder = "Buzzaria/" + row.folder;
    // Dividing by the scale cancels the multiplication at load. A 35-unit creature at 0.4167 is
    // stored 84 wide and appears 35 units wide again.
    b.skeleton.width = unitsW / s;
    b.skeleton.height = unitsH / s;
    b.skeleton.boneY = centreUnits / s;
    // Canvas pixels follow the size on screen and not the stored size, so the load scale does not
    // affect sharpness: 35 units give 70 pixels whatever `s` is.
    b.pixelsW = static_cast<int>(std::lround(unitsW * PIXELS_PER_UNIT * pixelsScale));
    b.pixelsH = static_cast<int>(std::lround(unitsH * PIXELS_PER_UNIT * pixelsScale));
    return b;
}

// Pieces stand 0.3 of a cell below their centre.
Builder startPiece(const SkeletonStem& row) {
    // With a 36-unit cell the picture's centre lies 10.8 units above the origin.
    return start(row, CREATURE_UNITS, CREATURE_UNITS, 0.3 * CELL_UNITS);
}

// Expects the regions "healthy" and "sick" to be painted by the caller. The six names here have to
// be exactly those of the table row, or main() stops the run.
void creatureAnimations(Builder& b) {
    const double w = b.w();
    b.animation("idle_1", motion::bob(1.2, 0.05 * w), "healthy");
    b.animation("idle_2", motion::sway(1.4, 7), "healthy");
    b.animation("idle_3", motion::squash(1.0, 0.07), "healthy");
    b.animation("hint", motion::pulse(0.8, 1.15, 2), "healthy");
    // The distance has the opposite sign to idle_1 and is smaller, so a sick creature bobs the
    // other way and less, over a longer 1.6 seconds.
    b.animation("sick", motion::bob(1.6, -0.03 * w), "sick");
    b.animation("sick_hint", motion::pulse(0.8, 1.1, 2), "sick");
}

// Maps a table stem to the creature to draw. Keys are compared letter by letter, so their spelling
// has to stay that of the table even where it looks odd. Evolution stems map to the adult that
// their brood grows into.
Creature creatureOf(const std::string& stem) {
    static const std::map<std::string, Creature> creatures = {
        {"item_ant", Creature::Ant},           {"item_bee", Creature::Bee},
        {"item_firefly", Creature::Firefly},   {"item_snail", Creature::Snail},
        {"item_scoprion", Creature::Scorpion}, {"item_dragonfly", Creature::Dragonfly},
        {"item_ladybug", Creature::Ladybug},   {"item_worm", Creature::Worm},
        {"item_honey_drop", Creature::HoneyDrop}, {"item_spider", Creature::Spider},
        {"item_ant_evolution", Creature::Ant}, {"item_bee_evolution", Creature::Bee},
        {"item_dragronfly_evolution", Creature::Dragonfly}};
    auto it = creatures.find(stem);
    // The next line dereferences the iterator, so this relies on fail() not returning.
    if (it == creatures.end()) fail(stem + ": no creature drawn for this stem");
    return it->second;
}

// Both pictures come from the same drawing function, with the flag choosing the sick look. The
// creature is captured by value.
GeneratedSkeleton creature(const SkeletonStem& row) {
    Builder b = startPiece(row);
    const Creature c = creatureOf(row.stem);
    b.region("healthy", [c](Canvas& k) { drawCreature(k, c, false); });
    b.region("sick", [c](Canvas& k) { drawCreature(k, c, true); });
    creatureAnimations(b);
    return std::move(b.skeleton);
}

// Builds the brood stages found in the table row, then the queen. A stage adds three animations
// and the queen five, so a row with two stages must list 2 * 3 + 5 = 11 names to pass the check in
// main().
GeneratedSkeleton evolution(const SkeletonStem& row) {
    Builder b = startPiece(row);
    const Creature adult = creatureOf(row.stem);
    const double w = b.w();
    // The stage prefixes in the table's order, each with its picture.
    std::vector<std::string> prefixes;
    // A stage is recognised by a name that ends in "idle" with something before it: "egg_idle"
    // would yield the prefix "egg_", separator included. The length test comes first so that the
    // subtraction cannot wrap on short names, and it also leaves out the queen's plain "idle".
    for (const auto& a : row.animations)
        if (a.name.size() > 4 && a.name.compare(a.name.size() - 4, 4, "idle") == 0 && a.name != "idle")
            prefixes.push_back(a.name.substr(0, a.name.size() - 4));
    for (const std::string& prefix : prefixes) {
        // The searched words follow the table's spelling. A prefix that holds none of them is
        // drawn as a larva without any error, so a new kind of stage needs its own test here.
        Brood stage = prefix.find("egg") != std::string::npos      ? Brood::Egg
                      : prefix.find("pupae") != std::string::npos  ? Brood::Pupa
                      : prefix.find("nympth") != std::string::npos ? Brood::Nymph
                                                                   : Brood::Larva;
        // The prefix doubles as the region name, which ties the three animations below to this
        // picture.
        b.region(prefix, [stage, adult](Canvas& k) { drawBrood(k, stage, adult); });
        b.animation(prefix + "idle", motion::bob(1.2, 0.04 * w), prefix);
        b.animation(prefix + "hint", motion::pulse(0.8, 1.15, 2), prefix);
        b.animation(prefix + "broken", motion::vanish(0.6), prefix);
    }
    b.region("queen", [adult](Canvas& k) { drawQueen(k, adult, false); });
    b.region("queen_sick", [adult](Canvas& k) { drawQueen(k, adult, true); });
    b.animation("idle", motion::sway(1.4, 5), "queen");
    b.animation("hint", motion::pulse(0.8, 1.15, 2), "queen");
    b.animation("sick", motion::bob(1.6, -0.03 * w), "queen_sick");
    b.animation("sick_hint", motion::pulse(0.8, 1.1, 2), "queen_sick");
    // "queen" is the moment of crowning: it pops in the same healthy picture that "idle" then
    // sways.
    std::vector<Pose> crowned = motion::popIn(1.2);
    b.animation("queen", crowned, "queen");
    return std::move(b.skeleton);
}

// Shows the cube turning by switching among four still pictures while the whole piece pulses once.
GeneratedSkeleton magic(const SkeletonStem& row) {
    Builder b = startPiece(row);
    // Filled in by hand because Builder::animation() can switch pictures only once, and this needs
    // four.
    GeneratedAnimation spin{"animation", motion::pulse(1.0, 1.06, 1), {}};
    for (int i = 0; i < 4; ++i) {
        const std::string name = "turn_" + std::to_string(i);
        b.region(name, [i](Canvas& k) { drawHyperCube(k, k.width() / 2.0, k.height() / 2.0, k.width() * 0.8, i / 4.0); });
        // The switches fall at 0, 0.25, 0.5 and 0.75, dividing the one-second pulse evenly.
        // Changing the number of turns means changing this step and the i / 4.0 above together.
        spin.regions.push_back({i * 0.25, name});
    }
    b.skeleton.animations.push_back(std::move(spin));
    return std::move(b.skeleton);
}

// Serves pieces that grow through four stages; `paint` draws the stage whose number it is given.
// The animations come from the table's names, so those names decide what is built.
GeneratedSkeleton staged(const SkeletonStem& row, const std::function<void(Canvas&, int)>& paint) {
    Builder b = startPiece(row);
    for (int stage = 1; stage <= 4; ++stage)
        b.region("stage_" + std::to_string(stage), [&paint, stage](Canvas& k) { paint(k, stage); });
    for (const auto& a : row.animations) {
        // "state_N_idle[_V]" shows stage N; "upgrade_to_state_N" grows from N - 1 to N.
        const int n = a.name[a.name.rfind("state_") + 6] - '0';
        // The digit is the single character after the last "state_", so the name must contain that
        // word and the number must be 1 to 4, the stages painted above.
        const std::string shown = "stage_" + std::to_string(n);
        // Tested before the last character, because "upgrade_to_state_2" also ends in '2' and
        // would otherwise become a sway. That upgrade starts on stage_1 and changes to stage_2 at
        // 0.4, halfway through the 0.8-second pulse. The lowest usable upgrade is to stage 2, as
        // there is no stage_0 picture.
        if (a.name.rfind("upgrade_to_state_", 0) == 0)
            b.animation(a.name, motion::pulse(0.8, 1.2, 1), "stage_" + std::to_string(n - 1), shown, 0.4);
        else if (a.name.back() == '2')
            b.animation(a.name, motion::sway(1.4, 5), shown);
        else
            b.animation(a.name, motion::bob(1.2, 0.03 * b.w()), shown);
    }
    return std::move(b.skeleton);
}

// Shared by the frog and the flytrap, which differ only in the drawing function; the motions are
// chosen by the table's animation names.
GeneratedSkeleton catcher(const SkeletonStem& row, bool frog) {
    Builder b = startPiece(row);
    const double w = b.w();
    b.region("rest", [frog](Canvas& k) { frog ? drawFrog(k, false) : drawFlytrap(k, false); });
    b.region("catch", [frog](Canvas& k) { frog ? drawFrog(k, true) : drawFlytrap(k, true); });
    for (const auto& a : row.animations) {
        const std::string& n = a.name;
        if (n == "idle" || n == "idle_1") b.animation(n, motion::sway(1.4, 5), "rest");
        else if (n == "idle_2") b.animation(n, motion::squash(1.0, 0.08), "rest");
        else if (n == "stun_hit") b.animation(n, motion::shake(0.4, 15, 4), "rest");
        else if (n == "stun") b.animation(n, motion::sway(1.0, 12), "rest");
        else {
            // Names not matched above are treated as catches. The direction word gives a lunge of
            // 0.3 of the width, positive being right and up; a name with no direction lunges on
            // the spot.
            const double dx = n == "catch_right" ? 0.3 * w : n == "catch_left" ? -0.3 * w : 0;
            // The width also serves for vertical moves because a piece's picture is square.
            const double dy = n == "catch_up" ? 0.3 * w : n == "catch_down" ? -0.3 * w : 0;
            // The catching picture comes first and gives way to the resting one at 0.7, shortly
            // before the 0.8-second lunge ends, so the piece finishes at rest.
            b.animation(n, motion::lunge(0.8, dx, dy), "catch", "rest", 0.7);
        }
    }
    return std::move(b.skeleton);
}

GeneratedSkeleton net(const SkeletonStem& row) {
    // Over the whole piece; the game stands it half a cell below the piece's centre.
    Builder b = start(row, CELL_UNITS + 3, CELL_UNITS + 3, 0.5 * CELL_UNITS);
    // The canvas is 39 units square, 78 pixels, reaching 1.5 units past the 36-unit cell on each
    // side.
    b.region("net", [](Canvas& k) { drawNet(k, false); });
    b.region("torn", [](Canvas& k) { drawNet(k, true); });
    b.animation("idle", motion::pulse(0.6, 1.04, 1), "net");
    b.animation("broken", motion::vanish(0.5), "torn");
    return std::move(b.skeleton);
}

GeneratedSkeleton cellLiquid(const SkeletonStem& row) {
    // Over a cell, standing half the cell below its centre.
    Builder b = start(row, CELL_UNITS, CELL_UNITS, 0.5 * CELL_UNITS);
    // One function serves both liquids; a stem other than "cell_poison" is drawn as water.
    const bool poison = row.stem == "cell_poison";
    // The pose stays still for 1.2 seconds and the movement comes from the changing pictures
    // alone. Three ripples of 0.4 seconds fill exactly that time, so the count, the step and the
    // length must change together.
    GeneratedAnimation flow{"animation", motion::hold(1.2), {}};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "ripple_" + std::to_string(i);
        b.region(name, [poison, i](Canvas& k) { drawCellLiquid(k, poison, i / 3.0); });
        flow.regions.push_back({i * 0.4, name});
    }
    b.skeleton.animations.push_back(std::move(flow));
    return std::move(b.skeleton);
}

GeneratedSkeleton swappy(const SkeletonStem& row) {
    // The origin is at the banner's centre, unlike the pieces, whose centre is raised.
    Builder b = start(row, 280, 120, 0);
    b.region("banner", [](Canvas& k) { drawSwappyBanner(k); });
    // Four seconds: as long as the overlay under it takes to fade.
    std::vector<Pose> poses = motion::popIn(0.6);
    // A last pose, otherwise at its defaults, which stretches the animation past the 0.6-second
    // pop to the longest time allowed. It is added last to keep the poses in time order.
    Pose end;
    end.time = Buzzaria::SKELETON_ANIMATION_MAX_SECONDS;
    poses.push_back(end);
    b.animation("swapy_mode_prepair", poses, "banner");
    return std::move(b.skeleton);
}

// The fallback of build(), so a row that no other builder claims arrives here.
GeneratedSkeleton tool(const SkeletonStem& row) {
    static const std::map<std::string, Tool> tools = {
        {"support_chameleon", Tool::Chameleon}, {"support_racket", Tool::Racket},
        {"support_wand", Tool::Wand},           {"support_increase_move", Tool::IncreaseMove},
        {"support_medicine", Tool::Medicine},   {"vaxin_drop", Tool::VaccineDrop}};
    // Throws for an unknown stem, which stops the run instead of producing a wrong picture.
    const Tool t = tools.at(row.stem);
    // The vaccine drop is half the size of the other tools: 40 pixels square against 80.
    const double units = t == Tool::VaccineDrop ? 20 : 40;
    Builder b = start(row, units, units, 0);
    const double w = b.w();
    b.region("ready", [t](Canvas& k) { drawTool(k, t, false); });
    b.region("acting", [t](Canvas& k) { drawTool(k, t, true); });
    // The last branch accepts any other name and makes it vanish. A new animation in the table
    // therefore passes the check in main() even if nobody chose a motion for it; add its case
    // here. For "action", the drop falls twice its own width while the other tools shake.
    for (const auto& a : row.animations) {
        const std::string& n = a.name;
        if (n == "prepair") b.animation(n, motion::bob(1.0, 0.08 * w), "ready");
        else if (n == "action") b.animation(n, t == Tool::VaccineDrop ? motion::fall(0.6, 2 * w) : motion::shake(0.8, 25, 3), "acting");
        else if (n == "action_2") b.animation(n, motion::sway(0.8, 20), "acting");
        else if (n == "fx_2") b.animation(n, motion::popIn(0.8), "ready");
        else b.animation(n, motion::vanish(0.5), "acting");
    }
    return std::move(b.skeleton);
}

GeneratedSkeleton nodeFoot(const SkeletonStem& row) {
    // Half the height as centre puts the mark's lower edge on the origin.
    Builder b = start(row, 30, 30, 15);
    // Zero to three stars, where picture and animation share one name such as "2_star".
    for (int stars = 0; stars <= 3; ++stars) {
        const std::string name = std::to_string(stars) + "_star";
        b.region(name, [stars](Canvas& k) { drawNodeMark(k, stars); });
        b.animation(name, motion::popIn(0.8), name);
    }
    // drawNodeMark() takes star counts from 0 up, and negative codes for the other marks: -1 is
    // the lock and -2 the ring.
    b.region("lock", [](Canvas& k) { drawNodeMark(k, -1); });
    b.region("ring", [](Canvas& k) { drawNodeMark(k, -2); });
    b.animation("unlock", motion::vanish(1.0), "lock");
    b.animation("selected", motion::pulse(1.0, 1.12, 1), "ring");
    return std::move(b.skeleton);
}

// Sizes a skeleton after a map picture. A picture 240 wide covers 240 * 320 / 768 = 100 design
// units and gets a canvas 200 pixels wide.
Builder startDecoration(const SkeletonStem& row, const std::string& picture) {
    const Buzzaria::MapPictureSize* size = Buzzaria::findMapPictureSize(picture);
    // The size is read through this pointer just below, so fail() must not return.
    if (!size) fail(row.stem + ": the map picture " + picture + " has no size row");
    // The item's picture in design units at item scale 1; the skeleton stands at its foot.
    const double w = size->width * IMAGE_SCALE_RATIO, h = size->height * IMAGE_SCALE_RATIO;
    return start(row, w, h, h / 2);
}

GeneratedSkeleton gate(const SkeletonStem& row) {
    Builder b = startDecoration(row, "map_barrier");
    // Has to follow startDecoration(), which sets the bone to half the height.
    b.skeleton.boneY = 0;  // at the barrier's label point, its centre
    b.region("closed", [](Canvas& k) { drawGate(k, false); });
    b.region("open", [](Canvas& k) { drawGate(k, true); });
    b.animation("animation", motion::pulse(1.5, 1.08, 1), "closed", "open", 0.6);
    return std::move(b.skeleton);
}

GeneratedSkeleton decoration(const SkeletonStem& row) {
    // Several animations choose among numbered pictures ("tree_5" with "tree1" shows tree_5_1;
    // "tree_9" with "tree2" shows the second picture, tree_9_3).
    static const std::map<std::string, std::vector<std::string>> variants = {
        {"tree_5", {"tree_5_1", "tree_5_2", "tree_5_3"}}, {"tree_9", {"tree_9_1", "tree_9_3"}}};
    // The canvas takes its size from the row's own picture, and the numbered variants are painted
    // at that same size.
    Builder b = startDecoration(row, row.picture);
    auto it = variants.find(row.stem);
    // Stems without variants get a list of one, so the list is not empty and size() - 1 below
    // cannot wrap.
    const std::vector<std::string> pictures = it == variants.end() ? std::vector<std::string>{row.picture} : it->second;
    for (const std::string& p : pictures) b.region(p, [p](Canvas& k) { drawDecoration(k, p); });
    for (std::size_t i = 0; i < row.animations.size(); ++i) {
        // Animations beyond the last picture reuse it: a fourth animation of tree_5 would show
        // tree_5_3.
        const std::string& shown = pictures[std::min(i, pictures.size() - 1)];
        const std::vector<Pose> moves = row.stem == "violet_fish" ? motion::bob(2.0, 0.1 * b.skeleton.height)
                                        : row.stem == "sun"      ? motion::sway(3.0, 8)
                                                                 : motion::sway(2.4, 3);
        b.animation(row.animations[i].name, moves, shown);
    }
    return std::move(b.skeleton);
}

// Picks the builder for a row, and the order matters. Exact stems are tested first so that the
// row's cover cannot claim them. "_evolution" comes before the creature cover because creatureOf()
// knows those stems too and creature() would give them the wrong animations.
GeneratedSkeleton build(const SkeletonStem& row) {
    const std::string& s = row.stem;
    if (s == "item_magic") return magic(row);
    if (s == "item_lotus") return staged(row, drawLotus);
    if (s == "item_honey_comb") return staged(row, drawHoneyComb);
    if (s == "item_venus_flytrap") return catcher(row, false);
    if (s == "item_frog") return catcher(row, true);
    if (s.find("_evolution") != std::string::npos) return evolution(row);
    if (row.cover == SkeletonCover::Creature) return creature(row);
    if (row.cover == SkeletonCover::Net) return net(row);
    if (row.cover == SkeletonCover::Decoration) return decoration(row);
    if (s == "cell_water" || s == "cell_poison") return cellLiquid(row);
    if (s == "swappy_mode") return swappy(row);
    if (s == "node_foot") return nodeFoot(row);
    if (s == "open_gate") return gate(row);
    // No stem test is needed here, as tool() throws on one it does not know.
    return tool(row);
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args = parseArguments(argc, argv, "assetgen_saga_skeletons");
    Output out(args.out);
    for (const SkeletonStem& row : Buzzaria::skeletonStems()) {
        // Built and checked in full before it is written, so a skeleton that differs from the
        // table is not written.
        GeneratedSkeleton skeleton = build(row);
        // Every animation the table lists, and no other.
        if (skeleton.animations.size() != row.animations.size()) fail(row.stem + ": animations differ from the table");
        // Equal counts plus every table name found means the two sets are the same, provided the
        // table does not repeat a name: an extra or doubled animation would leave some listed name
        // without a match.
        for (std::size_t i = 0; i < row.animations.size(); ++i) {
            bool found = false;
            for (const auto& a : skeleton.animations) found = found || a.name == row.animations[i].name;
            if (!found) fail(row.stem + ": " + row.animations[i].name + " is not built");
        }
        writeSkeleton(out, skeleton);
    }
    std::printf("assetgen_saga_skeletons: %d files\n", out.filesWritten());
    return 0;
}

/*
 * Builds the fixed list of skeletons once and looks rows up by stem. Small helpers first assemble
 * lists of animation names, marking those whose end the game waits for. Row helpers then wrap a
 * list with the folder, scale rule and cover shared by its group. The finished table is created on
 * first use and is not changed afterwards, so callers can keep references and row pointers.
 */
#include "saga/board/skeleton_table.h"

namespace Buzzaria {

namespace {

using Names = std::vector<SkeletonAnimationName>;

// Appends in the order given, and one drivesFlow value covers the whole call, so a mixed list
// needs two calls. Prefix "ant_egg_" with "idle" gives "ant_egg_idle".
void add(Names& to, std::initializer_list<const char*> names, const std::string& prefix = "",
         bool drivesFlow = false) {
    for (const char* name : names) to.push_back({prefix + name, drivesFlow});
}

// None of these is marked as driving the flow, so the game does not wait for a creature's
// animation.
Names creature() {
    Names n;
    add(n, {"idle_1", "idle_2", "idle_3", "hint", "sick", "sick_hint"});
    return n;
}

// An evolution family: idle, hint and broken behind each stage prefix, then the queen's.
Names evolution(std::initializer_list<const char*> stages) {
    Names n;
    // Three names for each stage plus five shared ones: three stages give 14 names, the
    // dragonfly's two give 11.
    for (const char* stage : stages) add(n, {"idle", "hint", "broken"}, stage);
    add(n, {"idle", "hint", "sick", "sick_hint", "queen"});
    return n;
}

Names lotus() {
    Names n;
    add(n, {"state_1_idle", "state_2_idle_1", "state_2_idle_2", "state_3_idle_1", "state_3_idle_2",
            "state_4_idle_1", "state_4_idle_2", "upgrade_to_state_2", "upgrade_to_state_3"});
    return n;
}

// Each state has a single idle here, where the later lotus states have two.
Names honeyComb() {
    Names n;
    add(n, {"state_1_idle", "state_2_idle", "state_3_idle", "state_4_idle", "upgrade_to_state_2",
            "upgrade_to_state_3", "upgrade_to_state_4"});
    return n;
}

// Only the catches drive the flow; idles and stuns can be cut short without holding the board. The
// catches are passed in because the directions differ: the frog has three, the flytrap four.
Names catcher(std::initializer_list<const char*> idles, std::initializer_list<const char*> catches) {
    Names n;
    add(n, idles);
    add(n, {"stun_hit", "stun"});
    add(n, catches, "", true);
    return n;
}

// Plain names come first, then those the game waits for. For the net, "idle" is plain and "broken"
// drives the flow.
Names names(std::initializer_list<const char*> plain, std::initializer_list<const char*> flow = {}) {
    Names n;
    add(n, plain);
    add(n, flow, "", true);
    return n;
}

const char* const PIECES = "AnimationInsect";
const char* const OTHERS = "Animation";

// The scale is multiplied by the image ratio and the picture stays empty, as only decorations
// replace one.
SkeletonStem piece(const char* stem, float scale, Names animations) {
    return {stem, PIECES, scale, true, SkeletonCover::Creature, "", std::move(animations)};
}

// timesImageScale is true unless the caller says otherwise; the two cell skeletons pass false and
// so load at exactly 0.5.
SkeletonStem effect(const char* stem, float scale, Names animations, bool timesImageScale = true) {
    return {stem, OTHERS, scale, timesImageScale, SkeletonCover::Effect, "", std::move(animations)};
}

// The picture is separate from the stem because they can differ: stem "tree_5" replaces picture
// "tree_5_1". Every decoration loads at 0.5 times the image ratio.
SkeletonStem decoration(const char* stem, const char* picture, Names animations) {
    return {stem, OTHERS, 0.5f, true, SkeletonCover::Decoration, picture, std::move(animations)};
}

// Stems and animation names are matched letter for letter by findSkeletonStem and hasAnimation, so
// a changed spelling here must also change in the asset files and wherever the name is asked for.
// Keep the row order too, as the header promises pieces first in kind order.
std::vector<SkeletonStem> buildTable() {
    // Shared by many rows; the helpers take their list by value, so each row gets its own copy.
    Names animation = names({"animation"});
    std::vector<SkeletonStem> t = {
        piece("item_ant", 0.2f, creature()),
        piece("item_bee", 0.2f, creature()),
        piece("item_firefly", 0.18f, creature()),
        piece("item_snail", 0.18f, creature()),
        piece("item_scoprion", 0.18f, creature()),
        piece("item_dragonfly", 0.2f, creature()),
        piece("item_ladybug", 0.22f, creature()),
        piece("item_worm", 0.19f, creature()),
        piece("item_honey_drop", 0.2f, creature()),
        piece("item_magic", 0.18f, animation),
        piece("item_lotus", 0.28f, lotus()),
        piece("item_honey_comb", 0.2f, honeyComb()),
        piece("item_ant_evolution", 0.18f, evolution({"ant_egg_", "ant_larvae_", "ant_pupae_"})),
        piece("item_bee_evolution", 0.18f, evolution({"bee_egg_", "bee_lavae_", "bee_pupae_"})),
        piece("item_dragronfly_evolution", 0.18f, evolution({"dragonfly_egg_", "dragonfly_nympth_"})),
        piece("item_venus_flytrap", 0.21f,
              catcher({"idle"}, {"catch_right", "catch_left", "catch_up", "catch_down"})),
        piece("item_frog", 0.26f, catcher({"idle_1", "idle_2"}, {"catch_right", "catch_up", "catch_down"})),
        piece("item_spider", 0.22f, creature()),
        {"spide_net", PIECES, 0.5f, true, SkeletonCover::Net, "", names({"idle"}, {"broken"})},
        effect("swappy_mode", 0.55f, names({}, {"swapy_mode_prepair"})),
        // The cell skeletons are loaded at 0.5 whatever the screen.
        effect("cell_water", 0.5f, animation, false),
        effect("cell_poison", 0.5f, animation, false),
        effect("support_chameleon", 0.4f, names({"prepair"}, {"action"})),
        effect("support_racket", 0.4f, names({"prepair"}, {"action"})),
        effect("support_wand", 0.2f, names({"prepair", "action_2"})),
        effect("support_increase_move", 1.0f, names({}, {"fx_2", "fx_1"})),
        effect("support_medicine", 0.2f, names({}, {"action"})),
        effect("vaxin_drop", 1.0f, names({"action"})),
        effect("node_foot", 0.5f, names({"0_star", "1_star", "2_star", "3_star", "selected"}, {"unlock"})),
        effect("open_gate", 0.5f, names({}, {"animation"})),
        decoration("tree_1", "tree_1", animation),
        decoration("tree_2", "tree_2", animation),
        decoration("tree_2_7", "tree_2_7", animation),
        decoration("tree_3", "tree_3", animation),
        decoration("tree_4", "tree_4", animation),
        decoration("tree_5", "tree_5_1", names({"tree1", "tree2", "tree3"})),
        decoration("tree_8", "tree_8", animation),
        decoration("tree_9", "tree_9_1", names({"tree1", "tree2"})),
        decoration("sun", "sun", animation),
        decoration("cactus", "cactus", animation),
        decoration("violet_fish", "violet_fish", animation),
    };
    return t;
}

}  // namespace

const std::vector<SkeletonStem>& skeletonStems() {
    // A local static is built on the first call, even when several threads arrive together, and
    // lives until the program ends.
    static const std::vector<SkeletonStem> table = buildTable();
    return table;
}

// Scans from the top for an exact match and returns a pointer into the table, which the caller
// must not delete. Pass the bare stem: "item_ant" finds a row, while "item_ant_spine" gives null.
const SkeletonStem* findSkeletonStem(std::string_view stem) {
    for (const SkeletonStem& row : skeletonStems())
        if (row.stem == stem) return &row;
    return nullptr;
}

}  // namespace Buzzaria

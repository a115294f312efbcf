/*
 * Paints the saga's small interface pictures in code and appends them as named frames to a list
 * owned by the caller. appendWidgetFrames() gives a name, a size and a paint function to its local
 * `add`, which has make() create the canvas and run the painter at once, then stores the result.
 * The painters mostly take their measures from the canvas, so one painter serves frames of several
 * sizes. Layers are painted back to front, which makes the order of calls inside a painter matter.
 * The booster frames come from a table that links names, tool and colour.
 */
#include "tools/assetgen/saga/widget_frames.h"

#include <functional>
#include <string>

#include "tools/assetgen/common/art.h"
#include "tools/assetgen/saga/art_effects.h"

namespace assetgen::saga {

namespace {

// The painter runs once, before the canvas is handed over, so it may refer to variables of the
// caller.
std::unique_ptr<Canvas> make(int w, int h, const std::function<void(Canvas&)>& paint) {
    auto c = std::make_unique<Canvas>(w, h);
    paint(*c);
    return c;
}

// Leaves a margin of 2 pixels on each side: a 180 x 72 frame holds a button of 176 x 68.
void button(Canvas& c, Tone tone) { drawButton(c, 2, 2, c.width() - 4, c.height() - 4, tone); }

// The icon goes over the button, one pixel above the middle, at half the canvas height: 36 pixels
// on a 72-pixel button.
void iconButton(Canvas& c, Tone tone, Icon icon) {
    button(c, tone);
    drawIcon(c, icon, c.width() / 2.0, c.height() / 2.0 - 1, c.height() * 0.5, palette::white);
}

void labelButton(Canvas& c, Tone tone, const std::string& text) {
    button(c, tone);
    // The style is made first because fitSize() needs its font; the size set here is then replaced
    // by the fitted one.
    TextStyle style = labelStyle(c.height() * 0.45);
    // For "SEND" on 160 x 64 the wanted size is 28.8, within a box 128 wide and 32 high.
    style.size = fitSize(text, style.font, c.height() * 0.45, c.width() * 0.8, c.height() * 0.5);
    drawText(c, text, c.width() / 2.0, c.height() / 2.0 - 1, style);
}

// Marks a button as switched off. Call it after the button is painted, or the button would cover
// it. On a 72-pixel canvas the line runs from (18, 54) up to (54, 18).
void slash(Canvas& c) {
    cairo_t* cr = c.cr();
    cairo_move_to(cr, c.width() * 0.25, c.height() * 0.75);
    cairo_line_to(cr, c.width() * 0.75, c.height() * 0.25);
    setColor(cr, hex(0xe02a2a));
    cairo_set_line_width(cr, c.width() * 0.09);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void star(Canvas& c, const Rgb& colour) {
    cairo_t* cr = c.cr();
    // Both directions are measured by the width, so the canvas should be square.
    const double s = c.width();
    starPath(cr, s / 2, s * 0.53, s * 0.46, s * 0.2, 5, 0);
    setVerticalGradient(cr, 0, s, lighten(colour, 0.35), darken(colour, 0.15));
    // Keeps the path after filling so that the outline below can use it again.
    cairo_fill_preserve(cr);
    setColor(cr, palette::ink, 0.8);
    cairo_set_line_width(cr, s * 0.05);
    cairo_stroke(cr);
}

// Draws a green tick, or a red cross when `tick` is false, with an optional plate behind it. It
// measures by the width alone and so expects a square canvas.
void mark(Canvas& c, bool tick, bool box) {
    if (box) drawPlate(c, 2, 2, c.width() - 4, c.height() - 4, c.width() * 0.2, hex(0xfff4df));
    cairo_t* cr = c.cr();
    const double s = c.width();
    if (tick) {
        cairo_move_to(cr, s * 0.22, s * 0.52);
        cairo_line_to(cr, s * 0.43, s * 0.74);
        cairo_line_to(cr, s * 0.8, s * 0.28);
    } else {
        // Two separate lines in one path, so a single stroke draws the whole cross.
        cairo_move_to(cr, s * 0.25, s * 0.25);
        cairo_line_to(cr, s * 0.75, s * 0.75);
        cairo_move_to(cr, s * 0.75, s * 0.25);
        cairo_line_to(cr, s * 0.25, s * 0.75);
    }
    setColor(cr, tick ? hex(0x3ab04a) : hex(0xe03a2a));
    cairo_set_line_width(cr, s * 0.14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void cheer(Canvas& c, const std::string& text) {
    TextStyle style = bannerStyle(c.height() * 0.7);
    // The text may take 0.92 of the width and 0.8 of the height: on 260 x 90 that is about 239 x
    // 72, starting from a size of 63.
    style.size = fitSize(text, style.font, c.height() * 0.7, c.width() * 0.92, c.height() * 0.8);
    drawText(c, text, c.width() / 2.0, c.height() / 2.0, style);
}

// One booster. Its frames are named from two different strings, so both have to match what the
// game looks up.
struct BoosterSet {
    // Stem of the button picture and of its progress bar.
    const char* colourSet;
    // Stem of the refill popup's icon.
    const char* key;
    Tool tool;
    // Tint of the progress bar as 0xRRGGBB; the tool pictures do not use it.
    std::uint32_t colour;
};

// Each row yields three frames. The first gives booster_green.png, booster_green_progress.png and
// support_chameleon_icon.png.
const BoosterSet BOOSTERS[] = {
    {"booster_green", "support_chameleon", Tool::Chameleon, 0x5ac84a},
    {"booster_pink", "support_racket", Tool::Racket, 0xff7aa8},
    {"booster_red", "support_wand", Tool::Wand, 0xe84a3a},
    {"booster_yellow", "support_increase_move", Tool::IncreaseMove, 0xffc83a},
    {"booster_blue", "support_medicine", Tool::Medicine, 0x4aa8f0},
};

}  // namespace

// Declared in the header, so it stays outside the unnamed namespace. The outline starts at the
// bottom tip, climbs the left lobe to the notch at 0.3 of the height and returns down the right
// lobe to the tip, which closes the shape. It uses the width for both directions and expects a
// square canvas.
void drawHeart(Canvas& c) {
    cairo_t* cr = c.cr();
    const double s = c.width();
    cairo_move_to(cr, s / 2, s * 0.88);
    cairo_curve_to(cr, s * 0.05, s * 0.55, s * 0.05, s * 0.12, s / 2, s * 0.3);
    cairo_curve_to(cr, s * 0.95, s * 0.12, s * 0.95, s * 0.55, s / 2, s * 0.88);
    setVerticalGradient(cr, 0, s, hex(0xff7a8a), hex(0xd0203a));
    cairo_fill_preserve(cr);
    setColor(cr, palette::ink);
    cairo_set_line_width(cr, s * 0.05);
    cairo_stroke(cr);
}

void appendWidgetFrames(std::vector<SheetFrame>& f) {
    // Appends only, leaving frames already in the caller's list in place.
    auto add = [&f](const std::string& name, int w, int h, const std::function<void(Canvas&)>& paint) {
        f.push_back({name, make(w, h, paint)});
    };
    add("btn_green.png", 180, 72, [](Canvas& c) { button(c, Tone::Green); });
    add("btn_red.png", 180, 72, [](Canvas& c) { button(c, Tone::Red); });
    add("btn_green_long.png", 240, 72, [](Canvas& c) { button(c, Tone::Green); });
    add("btn_red_long.png", 240, 72, [](Canvas& c) { button(c, Tone::Red); });
    add("btn_close.png", 64, 64, [](Canvas& c) { iconButton(c, Tone::Red, Icon::Close); });
    add("btn_settings.png", 72, 72, [](Canvas& c) { iconButton(c, Tone::Orange, Icon::Gear); });
    add("btn_restart.png", 72, 72, [](Canvas& c) { iconButton(c, Tone::Orange, Icon::Shuffle); });
    add("btn_go_to_map.png", 72, 72, [](Canvas& c) { iconButton(c, Tone::Green, Icon::Menu); });
    add("btn_send.png", 160, 64, [](Canvas& c) { labelButton(c, Tone::Green, "SEND"); });
    add("btn_music_on.png", 72, 72, [](Canvas& c) { iconButton(c, Tone::Blue, Icon::Speaker); });
    // The off picture is the on picture with the slash over it, so the two match in everything
    // else.
    add("btn_music_off.png", 72, 72, [](Canvas& c) { iconButton(c, Tone::Blue, Icon::Speaker);
        slash(c); });
    add("btn_sound_on.png", 72, 72, [](Canvas& c) { iconButton(c, Tone::Purple, Icon::Speaker); });
    add("btn_sound_off.png", 72, 72, [](Canvas& c) { iconButton(c, Tone::Purple, Icon::Speaker);
        slash(c); });
    add("menu_btn_setting.png", 64, 64, [](Canvas& c) { iconButton(c, Tone::Green, Icon::Gear); });
    add("menu_btn_invite.png", 64, 64, [](Canvas& c) { iconButton(c, Tone::Blue, Icon::Plus); });
    add("button_check.png", 48, 48, [](Canvas& c) { mark(c, true, false); });
    add("button_checked.png", 48, 48, [](Canvas& c) { mark(c, true, true); });
    // The empty box is a plate alone, in the same colour and margin as the one mark() puts behind
    // a tick.
    add("button_uncheck.png", 48, 48, [](Canvas& c) { drawPlate(c, 2, 2, 44, 44, 10, hex(0xfff4df)); });
    add("x_tick.png", 40, 40, [](Canvas& c) { mark(c, false, false); });
    add("star_yellow.png", 48, 48, [](Canvas& c) { star(c, palette::gold); });
    add("star_gray.png", 48, 48, [](Canvas& c) { star(c, hex(0x9a9a9a)); });
    add("move_star_yellow.png", 28, 28, [](Canvas& c) { star(c, palette::gold); });
    add("move_star_gray.png", 28, 28, [](Canvas& c) { star(c, hex(0x9a9a9a)); });
    add("menu_live.png", 56, 56, drawHeart);
    add("menu_yellow_plus.png", 40, 40, [](Canvas& c) { iconButton(c, Tone::Gold, Icon::Plus); });
    // These plates use fixed numbers, the frame size less 4, so a change of frame size must be
    // repeated in the call.
    add("menu_count.png", 200, 48, [](Canvas& c) { drawPlate(c, 2, 2, 196, 44, 20, hex(0x2c5a34)); });
    add("info_count.png", 160, 56, [](Canvas& c) { drawPlate(c, 2, 2, 156, 52, 20, hex(0x2c5a34)); });
    add("effect_good.png", 260, 90, [](Canvas& c) { cheer(c, "GOOD!"); });
    add("effect_great.png", 300, 90, [](Canvas& c) { cheer(c, "GREAT!"); });
    // Booster buttons: the dark inset, the lock and plus, then per colour set its icon (the
    // tool), its progress bar and the refill popup's icon named by the key.
    add("booster_black.png", 80, 88, [](Canvas& c) { drawPlate(c, 2, 2, 76, 84, 18, hex(0x1a2a14)); });
    // The same lock that the map nodes show, chosen by the code -1.
    add("booster_locked.png", 48, 48, [](Canvas& c) { drawNodeMark(c, -1); });
    add("add_booster_icon.png", 32, 32, [](Canvas& c) { iconButton(c, Tone::Green, Icon::Plus); });
    for (const BoosterSet& b : BOOSTERS) {
        const Tool tool = b.tool;
        const Rgb colour = hex(b.colour);
        add(std::string(b.colourSet) + ".png", 60, 60, [tool](Canvas& c) { drawTool(c, tool, false); });
        // The gradient spans the full height of 76 while the bar covers 2 to 74, and its opacity
        // of 0.9 lets a little of what lies behind show through.
        add(std::string(b.colourSet) + "_progress.png", 72, 76, [colour](Canvas& c) {
            roundedRect(c.cr(), 2, 2, 68, 72, 14);
            setVerticalGradient(c.cr(), 0, 76, lighten(colour, 0.3), darken(colour, 0.1), 0.9);
            cairo_fill(c.cr());
        });
        // The same tool picture as the booster button, painted again at 72 pixels instead of being
        // enlarged from 60.
        add(std::string(b.key) + "_icon.png", 72, 72, [tool](Canvas& c) { drawTool(c, tool, false); });
    }
}

}  // namespace assetgen::saga

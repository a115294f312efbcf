#include "tools/assetgen/saga/menu_frames.h"

#include <cmath>
#include <functional>
#include <string>

#include "tools/assetgen/common/art.h"
#include "tools/assetgen/saga/widget_frames.h"

namespace assetgen::saga {

namespace {

const Rgb SOCIAL_BLUE = hex(0x3b64b0);
// Friends' pictures are scaled to "avatar_bg_2" / "offline_avatar_0" (68 px, on the map 0.95 of
// that) and show through a window of 60 px in the frames.
constexpr int AVATAR = 68;
constexpr double AVATAR_WINDOW = 60;

std::unique_ptr<Canvas> make(int w, int h, const std::function<void(Canvas&)>& paint) {
    auto c = std::make_unique<Canvas>(w, h);
    paint(*c);
    return c;
}

// An avatar frame: a gold rounded square around a window (side `inner`) the friend's square
// picture shows through; the frame hides the picture's edges.
void avatarFrame(Canvas& c, double cx, double cy, double outer, double inner) {
    cairo_t* cr = c.cr();
    auto square = [=](cairo_t* k, double side) {
        roundedRect(k, cx - side / 2, cy - side / 2, side, side,
                    side * (side > inner ? 0.12 : 0.2));
    };
    auto frame = [=](cairo_t* k) {
        cairo_set_fill_rule(k, CAIRO_FILL_RULE_EVEN_ODD);
        square(k, outer);
        cairo_new_sub_path(k);
        square(k, inner);
    };
    softShadow(c, frame, 0, 2, 3, hex(0x1a0a00), 0.5);
    // The shadow is kept out of the window.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    square(cr, inner);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    frame(cr);
    setVerticalGradient(cr, cy - outer / 2, cy + outer / 2, lighten(palette::gold, 0.3),
                        palette::caramel);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    square(cr, inner);
    setColor(cr, palette::ink);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// A friend without a picture: a head and shoulders on a sky disc.
void silhouette(Canvas& c, const Rgb& sky, const Rgb& figure) {
    cairo_t* cr = c.cr();
    const double s = c.width();
    roundedRect(cr, 0, 0, s, s, s * 0.2);
    setVerticalGradient(cr, 0, s, lighten(sky, 0.3), sky);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_arc(cr, s / 2, s * 0.4, s * 0.19, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, s / 2, s * 1.02, s * 0.38, 0, 2 * M_PI);
    setColor(cr, figure);
    cairo_fill(cr);
    cairo_arc(cr, s / 2, s * 0.4, s * 0.19, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The map's avatar pin: a frame whose window centre lies at 0.55 of the height from the
// bottom, and a point at the bottom centre (the pin's anchor).
void avatarPin(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), cy = h * 0.45, outer = w - 8;
    cairo_move_to(cr, w / 2, h - 2);
    cairo_line_to(cr, w / 2 - outer * 0.3, cy + outer * 0.45);
    cairo_line_to(cr, w / 2 + outer * 0.3, cy + outer * 0.45);
    cairo_close_path(cr);
    setColor(cr, palette::caramel);
    cairo_fill_preserve(cr);
    setColor(cr, palette::ink);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    avatarFrame(c, w / 2, cy, outer, AVATAR_WINDOW);
}

void iconButton(Canvas& c, Tone tone, Icon icon, double size = 0.5) {
    drawButton(c, 2, 2, c.width() - 4, c.height() - 4, tone);
    drawIcon(c, icon, c.width() / 2.0, c.height() / 2.0 - 1, c.height() * size, palette::white);
}

// A blue button with the badge; `mark` > 0 adds a green plus (log in), < 0 a red cross (log out).
void socialButton(Canvas& c, int mark) {
    const double w = c.width(), h = c.height();
    drawButton(c, 2, 2, w - 4, h - 4, Tone::Blue);
    drawSocialBadge(c, w / 2 - (mark ? h * 0.28 : 0), h / 2 - 1, h * 0.3);
    if (mark == 0) return;
    cairo_t* cr = c.cr();
    const double x = w / 2 + h * 0.34, y = h / 2 - 1, r = h * 0.2;
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    setColor(cr, mark > 0 ? hex(0x3ab04a) : hex(0xe03a2a));
    cairo_fill_preserve(cr);
    setColor(cr, palette::white);
    cairo_set_line_width(cr, r * 0.22);
    cairo_stroke(cr);
    cairo_set_line_width(cr, r * 0.34);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (mark > 0) {
        cairo_move_to(cr, x - r * 0.5, y);
        cairo_line_to(cr, x + r * 0.5, y);
        cairo_move_to(cr, x, y - r * 0.5);
        cairo_line_to(cr, x, y + r * 0.5);
    } else {
        cairo_move_to(cr, x - r * 0.4, y - r * 0.4);
        cairo_line_to(cr, x + r * 0.4, y + r * 0.4);
        cairo_move_to(cr, x + r * 0.4, y - r * 0.4);
        cairo_line_to(cr, x - r * 0.4, y + r * 0.4);
    }
    cairo_stroke(cr);
}

// An envelope, the inbox's and the message rows' sign.
void envelope(Canvas& c, double cx, double cy, double w) {
    cairo_t* cr = c.cr();
    const double h = w * 0.66, x = cx - w / 2, y = cy - h / 2;
    roundedRect(cr, x, y, w, h, w * 0.08);
    setColor(cr, palette::cream);
    cairo_fill_preserve(cr);
    setColor(cr, palette::ink);
    cairo_set_line_width(cr, std::max(1.5, w * 0.05));
    cairo_stroke(cr);
    cairo_move_to(cr, x + w * 0.06, y + h * 0.1);
    cairo_line_to(cr, cx, cy + h * 0.12);
    cairo_line_to(cr, x + w * 0.94, y + h * 0.1);
    cairo_stroke(cr);
}

// `count` rubies heaped from the bottom centre of the canvas, small to large piles.
void rubyPile(Canvas& c, int count) {
    const double w = c.width(), h = c.height(), r = h * 0.21;
    // Rows of four, three, two and one from the bottom, filled from the middle out.
    int placed = 0;
    for (int row = 0; placed < count; ++row) {
        const int room = std::max(1, 4 - row), inRow = std::min(room, count - placed);
        for (int k = 0; k < inRow; ++k, ++placed) {
            const double x = w / 2 + (k - (inRow - 1) / 2.0) * r * 1.45;
            drawRuby(c, x, h - r * 1.05 - row * r * 1.05, r);
        }
    }
}

void rowPlate(Canvas& c, const Rgb& face) {
    drawPlate(c, 3, 3, c.width() - 6, c.height() - 6, c.height() * 0.3, face);
}

void leaf(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_move_to(cr, 2, h / 2);
    cairo_curve_to(cr, w * 0.3, -h * 0.1, w * 0.75, h * 0.05, w - 2, h / 2);
    cairo_curve_to(cr, w * 0.75, h * 0.95, w * 0.3, h * 1.1, 2, h / 2);
    setVerticalGradient(cr, 0, h, hex(0x9ae06a), hex(0x3a9a3a));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x1f5a22));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_move_to(cr, 4, h / 2);
    cairo_line_to(cr, w - 6, h / 2);
    cairo_stroke(cr);
}

void bubble(Canvas& c) {
    cairo_t* cr = c.cr();
    const double s = c.width();
    setRadialGradient(
        cr, s * 0.38, s * 0.34, s * 0.05, s / 2, s / 2, s * 0.47,
        {{0, palette::white, 0.9}, {0.55, hex(0xbfe8ff), 0.45}, {1, hex(0x5ab0f0), 0.75}});
    cairo_arc(cr, s / 2, s / 2, s * 0.47, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, s * 0.34, s * 0.3, s * 0.09, 0, 2 * M_PI);
    setColor(cr, palette::white, 0.9);
    cairo_fill(cr);
}

void slogan(Canvas& c) {
    const double w = c.width(), h = c.height();
    TextStyle style = bannerStyle(h * 0.5);
    style.size = fitSize("BUZZARIA", style.font, h * 0.5, w * 0.9, h * 0.55);
    drawText(c, "BUZZARIA", w / 2, h * 0.42, style);
    TextStyle small = labelStyle(h * 0.18);
    small.size = fitSize("SAVE THE GARDEN", small.font, h * 0.18, w * 0.7, h * 0.2);
    drawText(c, "SAVE THE GARDEN", w / 2, h * 0.82, small);
}

}  // namespace

void drawRuby(Canvas& c, double cx, double cy, double r) {
    cairo_t* cr = c.cr();
    // Crown and pavilion of a brilliant seen from the side.
    auto outline = [=](cairo_t* k) {
        cairo_move_to(k, cx - r * 0.55, cy - r * 0.75);
        cairo_line_to(k, cx + r * 0.55, cy - r * 0.75);
        cairo_line_to(k, cx + r, cy - r * 0.2);
        cairo_line_to(k, cx, cy + r * 0.9);
        cairo_line_to(k, cx - r, cy - r * 0.2);
        cairo_close_path(k);
    };
    softShadow(c, outline, 0, r * 0.08, std::max(1.0, r * 0.1), hex(0x2a0008), 0.5);
    outline(cr);
    setVerticalGradient(cr, cy - r, cy + r, hex(0xff6a7a), hex(0xa0101e));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x4a0010));
    cairo_set_line_width(cr, std::max(1.0, r * 0.08));
    cairo_stroke(cr);
    cairo_move_to(cr, cx - r, cy - r * 0.2);
    cairo_line_to(cr, cx + r, cy - r * 0.2);
    cairo_move_to(cr, cx - r * 0.3, cy - r * 0.75);
    cairo_line_to(cr, cx - r * 0.45, cy - r * 0.2);
    cairo_line_to(cr, cx, cy + r * 0.9);
    cairo_line_to(cr, cx + r * 0.45, cy - r * 0.2);
    cairo_line_to(cr, cx + r * 0.3, cy - r * 0.75);
    setColor(cr, hex(0xffc0c8), 0.7);
    cairo_set_line_width(cr, std::max(0.8, r * 0.05));
    cairo_stroke(cr);
    drawSparkle(cr, cx - r * 0.35, cy - r * 0.45, r * 0.3, 0.9);
}

void drawSocialBadge(Canvas& c, double cx, double cy, double r) {
    cairo_t* cr = c.cr();
    roundedRect(cr, cx - r, cy - r, 2 * r, 2 * r, r * 0.35);
    setColor(cr, SOCIAL_BLUE);
    cairo_fill_preserve(cr);
    setColor(cr, palette::white);
    cairo_set_line_width(cr, std::max(1.0, r * 0.1));
    cairo_stroke(cr);
    // The lower-case f: a stem with a hooked top and a cross bar.
    cairo_set_line_width(cr, r * 0.3);
    cairo_move_to(cr, cx + r * 0.05, cy + r);
    cairo_line_to(cr, cx + r * 0.05, cy - r * 0.25);
    cairo_curve_to(cr, cx + r * 0.05, cy - r * 0.7, cx + r * 0.3, cy - r * 0.72, cx + r * 0.55,
                   cy - r * 0.7);
    cairo_move_to(cr, cx - r * 0.35, cy - r * 0.05);
    cairo_line_to(cr, cx + r * 0.5, cy - r * 0.05);
    cairo_stroke(cr);
}

void appendMenuFrames(std::vector<SheetFrame>& f) {
    auto add = [&f](const std::string& name, int w, int h,
                    const std::function<void(Canvas&)>& paint) {
        f.push_back({name, make(w, h, paint)});
    };
    // Avatars: a friend's picture is scaled to "avatar_bg_2" / "offline_avatar_0" and shown in
    // the ring "avatar_bg_1" (table rows) or the pin "avatar_bg_3" (the map).
    add("avatar_bg_1.png", 84, 84, [](Canvas& c) { avatarFrame(c, 42, 42, 80, AVATAR_WINDOW); });
    add("avatar_bg_2.png", AVATAR, AVATAR,
        [](Canvas& c) { silhouette(c, hex(0x7ac8f0), hex(0xf0f4ff)); });
    add("offline_avatar_0.png", AVATAR, AVATAR,
        [](Canvas& c) { silhouette(c, hex(0x9a9a90), hex(0xd8d8d0)); });
    add("avatar_bg_3.png", 92, 120, avatarPin);
    add("btn_facebook_connected.png", 200, 72, [](Canvas& c) { socialButton(c, 1); });
    add("btn_facebook_disconnected.png", 200, 72, [](Canvas& c) { socialButton(c, -1); });
    add("main_menu_button_facebook.png", 200, 72, [](Canvas& c) { socialButton(c, 1); });
    add("main_menu_button_play.png", 200, 88,
        [](Canvas& c) { iconButton(c, Tone::Green, Icon::Play, 0.75); });
    add("menu_btn_facebook.png", 64, 64, [](Canvas& c) {
        drawButton(c, 2, 2, 60, 60, Tone::Blue);
        drawSocialBadge(c, 32, 31, 17);
    });
    add("menu_btn_message.png", 64, 64, [](Canvas& c) {
        drawButton(c, 2, 2, 60, 60, Tone::Orange);
        envelope(c, 32, 31, 36);
    });
    add("menu_ruby.png", 40, 40, [](Canvas& c) { drawRuby(c, 20, 21, 17); });
    add("message_energy.png", 48, 48, drawHeart);
    add("message_close.png", 40, 40, [](Canvas& c) { iconButton(c, Tone::Red, Icon::Close); });
    // The shop: ruby piles from "purchase_gold_0" (the free video's few) to "purchase_gold_5".
    static const int PILES[] = {1, 2, 4, 6, 8, 10};
    for (int i = 0; i <= 5; ++i)
        add("purchase_gold_" + std::to_string(i) + ".png", 96, 72,
            [i](Canvas& c) { rubyPile(c, PILES[i]); });
    add("purchase_shop_cart.png", 64, 64,
        [](Canvas& c) { iconButton(c, Tone::Green, Icon::Cart); });
    add("purchase_ask_friend_text.png", 200, 72, [](Canvas& c) {
        drawButton(c, 2, 2, 196, 68, Tone::Blue);
        TextStyle style = labelStyle(30);
        style.size = fitSize("ASK FRIENDS", style.font, 30, 176, 34);
        drawText(c, "ASK FRIENDS", 100, 35, style);
    });
    // Table rows: within 0.9 of a 300-unit panel, the avatar frame within the row scaled to 0.78
    // of its height on phones; the shop's row at the shop's scale of 1.3.
    add("table_row.png", 520, 112, [](Canvas& c) { rowPlate(c, hex(0xfff4df)); });
    add("table_shop_row.png", 400, 72, [](Canvas& c) { rowPlate(c, hex(0xfff0c8)); });
    add("option_slogan.png", 520, 200, slogan);
    add("bubble_score.png", 72, 72, bubble);
    add("leaf.png", 48, 28, leaf);
}

}  // namespace assetgen::saga

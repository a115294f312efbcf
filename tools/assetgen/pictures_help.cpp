// The five help pages, in English and Vietnamese: how to swap, the special gems, the two
// modes, boosts and coins.
#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/pictures.h"

namespace assetgen {
namespace {

// The page functions also use 300 as the middle and 500 as the usual text width in plain numbers,
// so a new page width means changing those too.
constexpr int PAGE_W = 600;
constexpr int PAGE_H = 900;

struct Page {
    Texts title;
    std::vector<Texts> paragraphs;
};

// Wrapped text centred on the page; returns the y under it.
double paragraph(Canvas& c, const std::string& text, double y, double size, double width = 500,
                 double x = PAGE_W / 2.0, Align align = Align::Center) {
    // Each line takes 1.32 times the font size, and the y returned lets the caller stack the next
    // block. Two lines of size 25 starting at 330 return 396. If wrapping gives no lines, y comes
    // back unchanged.
    TextStyle s = inkStyle(size);
    for (const std::string& line : wrapText(text, s.font, size, width)) {
        drawText(c, line, x, y + size * 0.5, s, align);
        y += size * 1.32;
    }
    return y;
}

void title(Canvas& c, const std::string& text) {
    TextStyle s = bannerStyle(50);
    // The size of 50 is replaced by what fitSize answers for this text, so titles may differ in
    // size between pages and languages while their position stays fixed.
    s.size = fitSize(text, s.font, 50, 500, 64);
    drawText(c, text, PAGE_W / 2.0, 84, s);
}

// The point (x, y) is the middle of the tail and the tip lies at x + len. The head takes the last
// 16 pixels, so len must be greater than that or the shaft folds back on itself.
void arrowRight(Canvas& c, double x, double y, double len) {
    cairo_t* cr = c.cr();
    cairo_move_to(cr, x, y - 7);
    cairo_line_to(cr, x + len - 16, y - 7);
    cairo_line_to(cr, x + len - 16, y - 16);
    cairo_line_to(cr, x + len, y);
    cairo_line_to(cr, x + len - 16, y + 16);
    cairo_line_to(cr, x + len - 16, y + 7);
    cairo_line_to(cr, x, y + 7);
    cairo_close_path(cr);
    setVerticalGradient(cr, y - 16, y + 16, hex(0xffe070), hex(0xe07a10));
    // The path is kept after the fill so that the same outline can be stroked.
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x6a2a08));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void cellFrame(Canvas& c, double x, double y, double size) {
    cairo_t* cr = c.cr();
    // A stroke is centred on its path, so insetting by 2, half the line width, puts the outer edge
    // exactly on the cell border and keeps it off the neighbours.
    roundedRect(cr, x + 2, y + 2, size - 4, size - 4, 10);
    setColor(cr, hex(0xffc030));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// A curved double arrow on the right half of the column centred on `cx`, its heads pointing
// left at the centres of the two gems it swaps (at ay0 and ay1).
void swapArrow(Canvas& c, double cx, double ay0, double ay1, double cell) {
    cairo_t* cr = c.cr();
    // The bow is a control point that the curve does not reach. With a cell of 70 it lies 36.4
    // right of the centre, while the middle of the line gets to 32.4, inside the half cell of 35.
    const double tip = cx + cell * 0.12, bow = cx + cell * 0.52;
    // Stroking and filling consume the path, so both shapes are lambdas that can be laid out again
    // for the white pass. The curve starts 12 right of the tip, inside the 18-pixel head, which
    // hides its end.
    auto curve = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, tip + 12, ay0 + 3);
        cairo_curve_to(cr, bow, ay0 + 6, bow, ay1 - 6, tip + 12, ay1 - 3);
    };
    auto heads = [&] {
        cairo_new_path(cr);
        for (double y : {ay0, ay1}) {
            cairo_move_to(cr, tip, y);
            cairo_line_to(cr, tip + 18, y - 11);
            cairo_line_to(cr, tip + 18, y + 11);
            cairo_close_path(cr);
        }
    };
    // A dark edge keeps the white arrow readable over the gems.
    setColor(cr, hex(0x3a1a0c));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // All dark strokes come before any white, otherwise the edge of a head would cut across the
    // white curve. Widths 10 and 5 leave a dark rim of 2.5 on either side.
    curve();
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    heads();
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    setColor(cr, palette::white);
    curve();
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    heads();
    cairo_fill(cr);
}

void miniBoard(Canvas& c, double x0, double y0, double cell, const std::vector<std::vector<int>>& gems) {
    cairo_t* cr = c.cr();
    // The first row sets the column count, so there must be at least one row and no row may be
    // shorter than the first.
    const int rows = static_cast<int>(gems.size()), cols = static_cast<int>(gems[0].size());
    roundedRect(cr, x0 - 6, y0 - 6, cols * cell + 12, rows * cell + 12, 14);
    setColor(cr, hex(0x4a2238));
    cairo_fill(cr);
    for (int r = 0; r < rows; ++r)
        for (int col = 0; col < cols; ++col) {
            // Cells whose row and column add up to an odd number get the lighter shade, giving a
            // checkerboard. The tile is painted before its gem so that it stays behind it.
            if ((r + col) % 2) {
                cairo_rectangle(cr, x0 + col * cell, y0 + r * cell, cell, cell);
                setColor(cr, hex(0x5e2e44));
                cairo_fill(cr);
            }
            // A value of 0 or less leaves the cell empty.
            if (gems[r][col] > 0)
                drawGem(c, x0 + (col + 0.5) * cell, y0 + (r + 0.5) * cell, cell * 0.4, gems[r][col], -1, false);
        }
}

// The x is the centre of the first gem and the line grows to the right. Gem size follows the step,
// so a step of 26 gives 11.44.
void gemLine(Canvas& c, double x, double y, int count, int colour, double step) {
    for (int i = 0; i < count; ++i) drawGem(c, x + i * step, y, step * 0.44, colour, -1, false);
}

void page1(Canvas& c, bool vn) {
    title(c, vn ? "CÁCH CHƠI" : "HOW TO PLAY");
    const double cell = 70, x0 = 300 - 2.5 * cell, y0 = 140;
    // The gems show a real move: swapping the 5 and the 2 in the third column, rows two and three,
    // turns row two into 2, 2, 2. The frames and the arrow below mark those two cells, so they
    // must change together with these numbers.
    miniBoard(c, x0, y0, cell, {{1, 4, 3, 6, 5}, {2, 2, 5, 4, 1}, {3, 6, 2, 4, 6}});
    cellFrame(c, x0 + 2 * cell, y0 + cell, cell);
    cellFrame(c, x0 + 2 * cell, y0 + 2 * cell, cell);
    swapArrow(c, x0 + 2.5 * cell, y0 + 1.5 * cell, y0 + 2.5 * cell, cell);
    drawIcon(c, Icon::Hand, x0 + 2.9 * cell, y0 + 2.9 * cell, 56, hex(0xffe0c0));
    double y = paragraph(c, vn ? "Đổi chỗ hai viên ngọc cạnh nhau để xếp ba viên cùng loại trở lên thành một hàng."
                               : "Swap two neighbouring gems to line up three or more of the same kind.",
                         390, 27);
    // Starting from the y just returned lets a translation that wraps to more lines push the rest
    // of the page down.
    y = paragraph(c, vn ? "Ngọc khớp hàng sẽ biến mất, ngọc mới rơi xuống từ phía trên. Chuỗi rơi liên tiếp cho thêm điểm."
                        : "Matched gems vanish and new ones fall in from the top. Chain reactions score extra.",
                  y + 16, 24);
    // Colour 4 sits in the middle at 300, so the seven centres run from 90 to 510.
    for (int colour = 1; colour <= 7; ++colour) drawGem(c, 300 + (colour - 4) * 70, y + 60, 28, colour);
    paragraph(c, vn ? "Mỗi loại ngọc có màu và hình dạng riêng." : "Every gem has its own colour and shape.", y + 120, 24);
}

void page2(Canvas& c, bool vn) {
    title(c, vn ? "NGỌC ĐẶC BIỆT" : "SPECIAL GEMS");
    struct Row {
        const char* en;
        const char* vi;
    };
    const Row rows[] = {
        {"4 in a row: Flame Gem. It blasts the 3 x 3 cells around it.", "4 viên thẳng hàng: Ngọc Lửa, nổ tung 3 x 3 ô xung quanh."},
        {"5 in a row: Hyper Cube. It destroys every gem of one colour.", "5 viên thẳng hàng: Khối Siêu Cấp, phá mọi viên ngọc cùng màu."},
        {"Two crossing lines: Star Gem. It clears its row and column.", "Hai hàng cắt nhau: Ngọc Sao, xóa hàng ngang và hàng dọc của nó."},
        {"6 or more: Super Nova. It clears three rows and three columns.", "6 viên trở lên: Siêu Tân Tinh, xóa ba hàng ngang và ba hàng dọc."}};
    // The index ties together the texts, the switch that draws the matched gems and the kinds
    // table, so a reordered row must move in all three. Kinds is not in counting order: the third
    // row uses 4 and the fourth uses 3.
    for (int i = 0; i < 4; ++i) {
        const double cy = 215 + i * 175;
        switch (i) {
            // Longer lines use a smaller step so that each ends before the arrow at 150: the last
            // centres are 124 for four gems, 128 for five and 131 for six.
            case 0: gemLine(c, 46, cy, 4, 1, 26); break;
            case 1: gemLine(c, 40, cy, 5, 5, 22); break;
            case 2:
                // Five gems form an L: three along the bottom and two above the first one, which
                // both lines share. The size 11 matches what gemLine gives for a step of 26.
                gemLine(c, 40, cy + 26, 3, 3, 26);
                drawGem(c, 40, cy, 11, 3, -1, false);
                drawGem(c, 40, cy - 26, 11, 3, -1, false);
                break;
            default: gemLine(c, 36, cy, 6, 6, 19); break;
        }
        arrowRight(c, 150, cy, 40);
        // On a board-coloured tile, as in play: the glows need a dark ground.
        static const int kinds[4] = {1, 2, 4, 3};
        // The tile spans 192 to 284, between the arrow tip at 190 and the text at 290.
        roundedRect(c.cr(), 238 - 46, cy - 46, 92, 92, 16);
        setColor(c.cr(), hex(0x4a2238));
        cairo_fill(c.cr());
        drawSpecialGem(c, kinds[i], 238, cy, 84);
        const std::string text = vn ? rows[i].vi : rows[i].en;
        TextStyle s = inkStyle(23);
        std::vector<std::string> lines = wrapText(text, s.font, 23, 270);
        // Moves the first line up by half the height of the gaps so that the block is centred on
        // the row: three lines start 30.36 above cy, a single line at cy. The count is unsigned,
        // so there must be at least one line.
        double y = cy - (lines.size() - 1) * 23 * 1.32 / 2;
        for (const std::string& line : lines) {
            drawText(c, line, 290, y, s, Align::Left);
            y += 23 * 1.32;
        }
    }
}

void page3(Canvas& c, bool vn) {
    title(c, vn ? "CHẾ ĐỘ CỔ ĐIỂN" : "CLASSIC MODE");
    cairo_t* cr = c.cr();
    // The level bar filling up.
    roundedRect(cr, 80, 170, 440, 36, 18);
    setColor(cr, hex(0x2a0a18));
    cairo_fill(cr);
    // The filling is inset by 4 in the track and covers 330 of the 432 pixels inside it, about
    // three quarters. The track outline is stroked afterwards so that it lies on top.
    roundedRect(cr, 84, 174, 330, 28, 14);
    setVerticalGradient(cr, 174, 202, hex(0xfff07a), hex(0xff8a1c));
    cairo_fill(cr);
    roundedRect(cr, 80, 170, 440, 36, 18);
    setColor(cr, hex(0xc07a20));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    TextStyle s = bannerStyle(46);
    drawText(c, vn ? "LÊN CẤP" : "LEVEL UP", 300, 262, s);
    drawSparkle(cr, 170, 240, 16, 1);
    drawSparkle(cr, 440, 280, 14, 1);
    double y = paragraph(c, vn ? "Không giới hạn thời gian hay lượt đi. Làm đầy thanh để lên cấp; ngọc đặc biệt được giữ sang cấp mới."
                               : "No clock and no move limit. Fill the bar to reach the next level; your special gems come along.",
                         330, 25);
    y = paragraph(c, vn ? "Ván chơi kết thúc khi hết nước đi. Dùng xu hoặc xem video để có bàn mới và chơi tiếp."
                        : "The game ends when no move is left. Spend coins or watch a video to get a new board and go on.",
                  y + 20, 25);
    drawIcon(c, Icon::Bulb, 300, y + 70, 80, hex(0xffd84a));
    paragraph(c, vn ? "Bí? Nhấn nút bóng đèn để được gợi ý. Ván chơi được lưu và có thể tiếp tục từ màn hình chính."
                    : "Stuck? Tap the bulb for a hint. Your game is saved: continue it from the main menu.",
              y + 140, 24);
}

void page4(Canvas& c, bool vn) {
    title(c, vn ? "CHẾ ĐỘ TỐC ĐỘ" : "SPEED MODE");
    cairo_t* cr = c.cr();
    drawIcon(c, Icon::Clock, 140, 210, 120, SPEED_CLOCK);
    roundedRect(cr, 220, 195, 300, 30, 15);
    setColor(cr, hex(0x2a0a18));
    cairo_fill(cr);
    roundedRect(cr, 224, 199, 130, 22, 11);
    // The colours come from the shared speed constants so that this bar keeps matching the one on
    // the play screen.
    setVerticalGradient(cr, 199, 221, SPEED_BAR_TOP, SPEED_BAR_BOTTOM);
    cairo_fill(cr);
    double y = paragraph(c, vn ? "Bạn có 60 giây. Hãy ghi thật nhiều điểm! Khi hết giờ, mọi viên ngọc đặc biệt trên bàn sẽ phát nổ."
                               : "You have 60 seconds: score as much as you can! When time is up, every special gem on the board fires.",
                         310, 25);
    // Three boost slots, one dragged onto the board.
    const double slotY = y + 80;
    for (int i = 0; i < 3; ++i) {
        drawPlate(c, 150 + i * 110 - 40, slotY - 40, 80, 80, 18, hex(0x3a1a3a));
        // The slots show boost types 2, 4 and 5: flame gem, star gem and timer.
        drawBoostIcon(c, i == 0 ? 2 : i == 1 ? 4 : 5, 150 + i * 110, slotY, 56);
    }
    miniBoard(c, 170, slotY + 90, 52, {{1, 5, 3, 4, 2}, {6, 3, 1, 5, 4}});
    // Five cells of 52 from 170 put the middle column at 300, so the icon lands on the centre of
    // the third cell in the top row. Drawn after the board, it covers the gem there.
    drawBoostIcon(c, 2, 170 + 2.5 * 52, slotY + 90 + 26, 48);
    drawIcon(c, Icon::Hand, 170 + 2.9 * 52, slotY + 90 + 70, 50, hex(0xffe0c0));
    paragraph(c, vn ? "Kéo một trợ giúp từ thanh trên xuống bàn để dùng nó."
                    : "Drag a boost from the top bar onto the board to use it.",
              slotY + 230, 24);
}

void page5(Canvas& c, bool vn) {
    title(c, vn ? "TRỢ GIÚP VÀ XU" : "BOOSTS AND COINS");
    const char* en[5] = {"New board", "Flame Gem", "Hyper Cube", "Star Gem", "+5 seconds"};
    const char* vi[5] = {"Bàn mới", "Ngọc Lửa", "Khối Siêu Cấp", "Ngọc Sao", "+5 giây"};
    for (int i = 0; i < 5; ++i) {
        const double x = 80 + i * 110;
        drawPlate(c, x - 46, 150, 92, 92, 20, hex(0x3a1a3a));
        // Boost types count from 1 while the loop and the label arrays count from 0.
        drawBoostIcon(c, i + 1, x, 196, 66);
        // Columns are 110 apart, so wrapping at 100 keeps neighbouring labels from touching. The
        // returned y is ignored because the next paragraph starts at a fixed 340; three lines of
        // size 18 end at about 333.
        paragraph(c, vn ? vi[i] : en[i], 262, 18, 100, x);
    }
    double y = paragraph(c, vn ? "Trước mỗi ván Tốc độ, dùng xu để mua tối đa ba trợ giúp."
                               : "Before a Speed game, buy up to three boosts with your coins.",
                         340, 25);
    drawGem(c, 210, y + 80, 34, 5);
    // The coin goes on after the gem at the same centre, which makes it a coin gem.
    drawCoin(c, 210, y + 80, 17);
    drawGem(c, 390, y + 80, 34, 2);
    // A score-factor badge over the second gem.
    drawButton(c, 360, y + 66, 60, 38, Tone::Blue, 12);
    drawText(c, "x3", 390, y + 82, labelStyle(22));
    y = paragraph(c, vn ? "Chuỗi combo mang lại ngọc xu và ngọc nhân điểm x2 đến x6. Ăn ngọc xu để nhận xu."
                        : "Combos bring coin gems and score gems from x2 to x6. Match a coin gem to collect its coins.",
                  y + 150, 25);
    paragraph(c, vn ? "Hết xu? Ghé cửa hàng để mua thêm." : "Out of coins? Visit the shop for more.", y + 16, 24);
}

}  // namespace

void writeHelpPages(Output& out) {
    // The position in this table gives the file number, so page3 becomes "help3.png" and
    // "help3_vn.png"; reordering the table renames the pictures.
    void (*pages[5])(Canvas&, bool) = {page1, page2, page3, page4, page5};
    for (int i = 0; i < 5; ++i) {
        for (int vn = 0; vn < 2; ++vn) {
            // A fresh canvas for each picture keeps cairo settings left behind by one page, such
            // as the round line join from swapArrow, out of the next. The panel is drawn first
            // because the page content lies on it.
            Canvas c(PAGE_W, PAGE_H);
            drawPanel(c, 0, 0, PAGE_W, PAGE_H, 40);
            pages[i](c, vn != 0);
            out.writePng("helphd/help" + std::to_string(i + 1) + (vn ? "_vn" : "") + ".png", c);
        }
    }
}

}  // namespace assetgen

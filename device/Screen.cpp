// The software screen: pages of attributes, palette, view, pen, text and sprites, pixel exact.
#include "device/Screen.h"

#include "device/Fatal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace quadrillo {

namespace {

// Builds the argument list for an error message: {3, 4.5} gives "(3, 4.5)".
std::string args(std::initializer_list<double> values) {
    std::string out = "(";
    bool first = true;
    for (double v : values) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", v);
        if (!first) out += ", ";
        out += buffer;
        first = false;
    }
    return out + ")";
}

// Real coordinates go to the nearest pixel; anything far off the screen stays far off.
int roundCoordinate(double v) {
    // A NaN fails this test too and lands far off the screen.
    if (!(v > -1e6)) return -1000000;
    if (v > 1e6) return 1000000;
    return static_cast<int>(std::lround(v));
}

// Row-major index into a page; x and y must already lie on the screen.
std::size_t at(int x, int y) {
    return static_cast<std::size_t>(y * ScreenWidth + x);
}

} // namespace

Screen::Screen(const Font& font) : font_(font) {
    setMode(Mode::Colour16);
}

int Screen::clampAttribute(int attribute) const {
    return std::clamp(attribute, 0, highestAttribute());
}

// A negative attribute means the current foreground; whatever is chosen also becomes drawAttr_,
// the colour later draws default to.
int Screen::useAttribute(int attribute) {
    drawAttr_ = attribute < 0 ? foreground_ : clampAttribute(attribute);
    return drawAttr_;
}

// With a view set, coordinates are relative to its top-left corner: a view at (10,20) turns (5,5)
// into (15,25).
void Screen::toScreen(int& x, int& y) const {
    // Screen arithmetic is 16-bit: nothing further off than that is ever drawn, and a line
    // from a wild coordinate stays a bounded amount of work.
    x = std::clamp(x, -32768, 32767);
    y = std::clamp(y, -32768, 32767);
    if (viewRelative_) {
        x += viewX1_;
        y += viewY1_;
    }
}

// Pixels outside inView's bounds are dropped, which clips every line, circle and fill to the view.
void Screen::plot(int x, int y, int attribute) {
    if (inView(x, y)) drawTarget()[at(x, y)] = static_cast<std::uint8_t>(attribute);
}

void Screen::checkPage(const char* operation, int page) const {
    // The 16-colour mode has pages 0 and 1; every other mode has page 0 only.
    int highest = mode_ == Mode::Colour16 ? 1 : 0;
    if (page < 0 || page > highest)
        fatalError(std::string(operation) + ": there is no page " + std::to_string(page) +
                   " in this mode");
}

// Clears both pages, restores each palette entry to its own colour, draws and shows page 0, uses
// the whole screen with absolute coordinates, centres the pen and homes the text cursor.
void Screen::setMode(Mode mode) {
    mode_ = mode;
    for (Page& p : pages_)
        p.fill(0);
    for (int n = 0; n < 16; ++n)
        palette_[n] = n;
    drawPage_ = shownPage_ = 0;
    resetView();
    penX_ = ScreenWidth / 2;
    penY_ = ScreenHeight / 2;
    foreground_ = mode == Mode::Colour4 ? 3 : 15;
    drawAttr_ = foreground_;
    textRow_ = textCol_ = 1;
    textLines_.clear();
    textLineOpen_ = false;
    // version_ advances whenever what the shown page looks like may have changed.
    ++version_;
}

void Screen::setPages(int drawPage, int shownPage) {
    // A negative shown page means showing the page being drawn on.
    if (shownPage < 0) shownPage = drawPage;
    checkPage("setPages", drawPage);
    checkPage("setPages", shownPage);
    drawPage_ = drawPage;
    if (shownPage_ != shownPage) ++version_;
    shownPage_ = shownPage;
}

void Screen::copyPage(int from, int to) {
    checkPage("copyPage", from);
    checkPage("copyPage", to);
    if (from == to) return;
    pages_[to] = pages_[from];
    // Copying onto a hidden page changes nothing on the screen, so version_ stays.
    if (to == shownPage_) ++version_;
}

void Screen::clearView() {
    // With a view, only its rows are blanked and the text cursor stays; without one, the whole
    // draw page clears and text restarts at row 1, column 1.
    if (viewRelative_) {
        for (int y = viewY1_; y <= viewY2_; ++y)
            std::fill_n(drawTarget().begin() + static_cast<std::ptrdiff_t>(at(viewX1_, y)),
                        viewX2_ - viewX1_ + 1, 0);
    } else {
        drawTarget().fill(0);
        textRow_ = textCol_ = 1;
    }
    // The pen goes to the view's centre: a view from x 10 to 29 puts it at 10 + 20 / 2 = 20.
    penX_ = viewX1_ + (viewX2_ - viewX1_ + 1) / 2;
    penY_ = viewY1_ + (viewY2_ - viewY1_ + 1) / 2;
    drawAttr_ = foreground_;
    drawnOnDrawPage();
}

void Screen::setView(int x1, int y1, int x2, int y2) {
    // Corners may come in either order.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x1 < 0 || y1 < 0 || x2 >= ScreenWidth || y2 >= ScreenHeight)
        fatalError("setView" + args({double(x1), double(y1), double(x2), double(y2)}) +
                   ": the view must lie on the screen");
    viewX1_ = x1;
    viewY1_ = y1;
    viewX2_ = x2;
    viewY2_ = y2;
    viewRelative_ = true;
    // The pen is stored in absolute screen coordinates, like every other pen position.
    penX_ = x1 + (x2 - x1 + 1) / 2;
    penY_ = y1 + (y2 - y1 + 1) / 2;
}

void Screen::resetView() {
    viewX1_ = viewY1_ = 0;
    viewX2_ = ScreenWidth - 1;
    viewY2_ = ScreenHeight - 1;
    viewRelative_ = false;
}

void Screen::setPalette(int attribute, int colour) {
    if (attribute < 0 || attribute > 15 || colour < 0 || colour > 15)
        fatalError("setPalette" + args({double(attribute), double(colour)}) +
                   ": attributes and colours are 0-15");
    // The 4-colour mode has one settable entry, the background; its other colours are fixed.
    if (mode_ == Mode::Colour4 && attribute != 0) return;
    palette_[attribute] = colour;
    ++version_;
}

int Screen::colourOf(int attribute) const {
    attribute = std::clamp(attribute, 0, 15);
    if (mode_ == Mode::Colour4) {
        // Attributes 1 to 3 of the 4-colour mode always show colours 11, 13 and 15, and anything
        // above 3 counts as 3: attribute 7 shows 15.
        static constexpr int Fixed[4] = {0, 11, 13, 15};
        attribute = std::min(attribute, 3);
        return attribute == 0 ? palette_[0] : Fixed[attribute];
    }
    return palette_[attribute];
}

void Screen::shownToRgb(std::uint32_t* out, int pitch, std::uint32_t alpha) const {
    // The 16 colours are converted once per frame rather than once per pixel, with the alpha bits
    // ORed in.
    std::array<std::uint32_t, 16> rgb;
    for (int a = 0; a < 16; ++a)
        rgb[a] = rgbOf(a) | alpha;
    const Page& shown = page(shownPage_);
    for (int y = 0; y < ScreenHeight; ++y) {
        const std::uint8_t* src = shown.data() + at(0, y);
        // pitch counts 32-bit pixels per output row, which may exceed the screen width.
        std::uint32_t* dst = out + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < ScreenWidth; ++x)
            dst[x] = rgb[src[x] & 15];
    }
}

// ---- Text ----

void Screen::setTextColour(int attribute) {
    foreground_ = clampAttribute(attribute);
}

void Screen::locateText(int row, int col) {
    if (row < 1 || row > 25 || col < 1 || col > textColumns())
        fatalError("locateText" + args({double(row), double(col)}) + ": rows are 1-25, columns 1-" +
                   std::to_string(textColumns()));
    textRow_ = row;
    textCol_ = col;
}

void Screen::textLineEnd() {
    textCol_ = 1;
    // The 80-column screen stops at row 25 and never scrolls.
    if (mode_ == Mode::Text80) {
        if (textRow_ < 25) ++textRow_;
        return;
    }
    // Line ends stay inside the text window, rows 1-24: at its foot the window scrolls up.
    if (textRow_ < 24) {
        ++textRow_;
        return;
    }
    Page& p = drawTarget();
    // Pixel rows 8-191 move up to 0-183, text rows 2-24 becoming 1-23; row 24 is blanked and row
    // 25 below the window is left as it is.
    std::copy(p.begin() + static_cast<std::ptrdiff_t>(at(0, 8)),
              p.begin() + static_cast<std::ptrdiff_t>(at(0, 192)), p.begin());
    std::fill(p.begin() + static_cast<std::ptrdiff_t>(at(0, 184)),
              p.begin() + static_cast<std::ptrdiff_t>(at(0, 192)), 0);
    textRow_ = 24;
}

void Screen::putCharacter(unsigned char code) {
    // A row filled to column 40 wraps only when the next character comes, so that a message
    // padded to the last column of row 24 or 25 never scrolls the screen.
    if (textCol_ > 40) textLineEnd();
    const Glyph& glyph = font_.glyph(code);
    const auto fg = static_cast<std::uint8_t>(clampAttribute(foreground_));
    Page& p = drawTarget();
    // Each character cell is 8 by 8 pixels: column 40 starts at x 312.
    int x0 = 8 * (textCol_ - 1), y0 = 8 * (textRow_ - 1);
    for (int row = 0; row < 8; ++row) {
        std::uint8_t* dst = p.data() + at(x0, y0 + row);
        for (int bit = 0; bit < 8; ++bit)
            dst[bit] = (glyph[row] & (0x80 >> bit)) ? fg : 0;
    }
    ++textCol_;
}

void Screen::printText(std::string_view text, bool lineEnd) {
    if (mode_ == Mode::Text80) {
        // The farewell screen keeps its lines as text for the back end to show.
        if (!textLineOpen_) textLines_.emplace_back();
        textLines_.back() += text;
        textLineOpen_ = !lineEnd;
        // The column is counted per character only to wrap the cursor every 80; the text itself
        // stays whole in textLines_.
        for (std::size_t i = 0; i < text.size(); ++i)
            if (++textCol_ > 80) textLineEnd();
        if (lineEnd) textLineEnd();
        ++version_;
        return;
    }
    for (char c : text)
        putCharacter(static_cast<unsigned char>(c));
    if (lineEnd) textLineEnd();
    drawnOnDrawPage();
}

void Screen::tabTo(int col) {
    if (col < 1 || col > textColumns())
        fatalError("tabTo" + args({double(col)}) + ": columns are 1-" +
                   std::to_string(textColumns()));
    // A column already passed is reached on the next line: at column 20, a tab to 12 ends the
    // line, then prints 11 blanks.
    if (textCol_ > col) printText("", true);
    std::string blanks(static_cast<std::size_t>(col - textCol_), ' ');
    printText(blanks);
}

void Screen::printFormatted(std::string_view templ, const std::vector<FormatValue>& values) {
    std::string out;
    std::size_t next = 0;
    // Runs of '#' are number fields, and a backslash pair with blanks between is a string field;
    // every other character, a lone backslash included, is copied.
    for (std::size_t i = 0; i < templ.size();) {
        char c = templ[i];
        std::size_t width = 0;
        bool stringField = false;
        if (c == '#') {
            while (i + width < templ.size() && templ[i + width] == '#')
                ++width;
        } else if (c == '\\') {
            // Two backslashes with only blanks between them: a string field that wide.
            std::size_t j = i + 1;
            while (j < templ.size() && templ[j] == ' ')
                ++j;
            if (j < templ.size() && templ[j] == '\\') {
                width = j - i + 1;
                stringField = true;
            }
        }
        if (width == 0) {
            out += c;
            ++i;
            continue;
        }
        // Like the printing it imitates, the output stops at a field that has no value left.
        if (next >= values.size()) break;
        // Values are used in order, one per field.
        const FormatValue& value = values[next++];
        if (value.isText != stringField)
            fatalError(
                "printFormatted(\"" + std::string(templ) + "\"): value " + std::to_string(next) +
                " is " +
                (value.isText ? "a string for a number field" : "a number for a string field"));
        if (stringField) {
            std::string s = value.text.substr(0, width);
            // A string field cuts a longer value and pads a shorter one with blanks.
            s.resize(width, ' ');
            out += s;
        } else {
            // Room for every digit of the largest double: a value too wide is printed whole.
            char buffer[400];
            double v = value.number;
            // Values below 1e15 in size are rounded to a whole number; larger ones, infinities and
            // NaN go through %.0f.
            if (std::isfinite(v) && std::fabs(v) < 1e15)
                std::snprintf(buffer, sizeof buffer, "%lld",
                              static_cast<long long>(std::llround(v)));
            else
                std::snprintf(buffer, sizeof buffer, "%.0f", v);
            std::string digits = buffer;
            // Number fields are right-aligned: 7 in "###" gives "  7", while 1234.6 rounds to
            // 1235, which is too wide and prints as "%1235".
            if (digits.size() > width)
                out += "%" + digits;
            else
                out += std::string(width - digits.size(), ' ') + digits;
        }
        i += width;
    }
    printText(out);
}

// ---- Drawing ----

void Screen::setPixel(int x, int y, int attribute) {
    // The pen moves to the pixel even when it falls outside the view and nothing is plotted.
    int a = useAttribute(attribute);
    toScreen(x, y);
    penX_ = x;
    penY_ = y;
    plot(x, y, a);
    drawnOnDrawPage();
}

void Screen::setPixel(double x, double y, int attribute) {
    setPixel(roundCoordinate(x), roundCoordinate(y), attribute);
}

int Screen::readPixel(int x, int y) const {
    toScreen(x, y);
    // Reads the draw page; a point off the screen reads 0, while one outside the view but on the
    // screen reads its pixel.
    if (x < 0 || y < 0 || x >= ScreenWidth || y >= ScreenHeight) return 0;
    return page(drawPage_)[at(x, y)];
}

// Takes absolute coordinates; its callers convert them with toScreen first.
void Screen::lineAbs(int x1, int y1, int x2, int y2, int attribute, int style) {
    // The pattern runs from the left end whichever end was given first.
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    // Bit 15 of the style governs the first pixel, so -1 draws solid and 0xF0F0 draws four on,
    // four off.
    const unsigned pattern = static_cast<unsigned>(style) & 0xffffu;
    int dx = x2 - x1, dy = std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int steps = std::max(dx, dy);
    int x = x1, y = y1;
    // Integer stepping along the longer axis; the shorter one moves when its error overflows.
    int error = 0;
    // Example (0,0)-(4,2): dx 4, dy 2, so error gains 4 per step and y moves at steps 2 and 4,
    // plotting (0,0), (1,0), (2,1), (3,1), (4,2).
    for (int k = 0; k <= steps; ++k) {
        if (pattern & (0x8000u >> (k % 16))) plot(x, y, attribute);
        if (dx >= dy) {
            ++x;
            error += 2 * dy;
            if (error > dx) {
                y += sy;
                error -= 2 * dx;
            }
        } else {
            y += sy;
            error += 2 * dx;
            if (error > dy) {
                ++x;
                error -= 2 * dy;
            }
        }
    }
}

void Screen::drawLine(int x1, int y1, int x2, int y2, int attribute, int style) {
    int a = useAttribute(attribute);
    toScreen(x1, y1);
    toScreen(x2, y2);
    lineAbs(x1, y1, x2, y2, a, style);
    penX_ = x2;
    penY_ = y2;
    drawnOnDrawPage();
}

void Screen::drawLineTo(int x2, int y2, int attribute, int style) {
    int a = useAttribute(attribute);
    toScreen(x2, y2);
    // The pen is already in absolute coordinates, so only the end point is converted.
    lineAbs(penX_, penY_, x2, y2, a, style);
    penX_ = x2;
    penY_ = y2;
    drawnOnDrawPage();
}

void Screen::drawBox(int x1, int y1, int x2, int y2, int attribute) {
    int a = useAttribute(attribute);
    toScreen(x1, y1);
    toScreen(x2, y2);
    // The pen takes the second corner as given, before the corners are put in order.
    penX_ = x2;
    penY_ = y2;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // Box edges are always solid.
    lineAbs(x1, y1, x2, y1, a, -1);
    lineAbs(x1, y2, x2, y2, a, -1);
    lineAbs(x1, y1, x1, y2, a, -1);
    lineAbs(x2, y1, x2, y2, a, -1);
    drawnOnDrawPage();
}

void Screen::fillBox(int x1, int y1, int x2, int y2, int attribute) {
    int a = useAttribute(attribute);
    toScreen(x1, y1);
    toScreen(x2, y2);
    penX_ = x2;
    penY_ = y2;
    // The box is cut to the view, and a box wholly left or right of it gives left > right, which
    // the loop condition skips.
    int left = std::max(std::min(x1, x2), viewX1_), right = std::min(std::max(x1, x2), viewX2_);
    int top = std::max(std::min(y1, y2), viewY1_), bottom = std::min(std::max(y1, y2), viewY2_);
    for (int y = top; y <= bottom && left <= right; ++y)
        std::fill_n(drawTarget().begin() + static_cast<std::ptrdiff_t>(at(left, y)),
                    right - left + 1, static_cast<std::uint8_t>(a));
    drawnOnDrawPage();
}

void Screen::drawCircle(double cx, double cy, double radius, int attribute) {
    int a = useAttribute(attribute);
    int x0 = roundCoordinate(cx), y0 = roundCoordinate(cy);
    toScreen(x0, y0);
    penX_ = x0;
    penY_ = y0;
    double r = std::fabs(radius);
    if (r > 1000) r = 1000;
    // The vertical radius is 213/256 of the horizontal: a radius of 40 gives rx 40 and ry 33.
    int rx = static_cast<int>(std::lround(r)),
        ry = static_cast<int>(std::lround(r * 213.0 / 256.0));
    // The outline is the rim of the filled ellipse: every pixel inside it with a neighbour
    // outside. That is closed against a flood fill from the centre and one pixel wide.
    double ax = rx + 0.5, ay = ry + 0.5;
    auto inside = [&](int dx, int dy) {
        return (dx * dx) / (ax * ax) + (dy * dy) / (ay * ay) <= 1.0;
    };
    for (int dy = -ry; dy <= ry; ++dy)
        for (int dx = -rx; dx <= rx; ++dx)
            if (inside(dx, dy) && (!inside(dx - 1, dy) || !inside(dx + 1, dy) ||
                                   !inside(dx, dy - 1) || !inside(dx, dy + 1)))
                plot(x0 + dx, y0 + dy, a);
    drawnOnDrawPage();
}

void Screen::fillAbs(int x, int y, int paint, int border) {
    // A start outside the view, or on a border pixel, paints nothing.
    if (!inView(x, y)) return;
    Page& p = drawTarget();
    if (p[at(x, y)] == border) return;
    const int w = viewX2_ - viewX1_ + 1, h = viewY2_ - viewY1_ + 1;
    // seen_ marks the painted pixels, since a paint that differs from the border would otherwise
    // still look open and be filled again forever.
    seen_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    auto open = [&](int px, int py) {
        return !seen_[(py - viewY1_) * w + (px - viewX1_)] && p[at(px, py)] != border;
    };
    std::vector<std::pair<int, int>> seeds{{x, y}};
    while (!seeds.empty()) {
        auto [sx, sy] = seeds.back();
        seeds.pop_back();
        if (!open(sx, sy)) continue;
        int left = sx, right = sx;
        // Each seed is widened to the whole open run on its row, bounded by the border and the
        // view's edges.
        while (left > viewX1_ && open(left - 1, sy))
            --left;
        while (right < viewX2_ && open(right + 1, sy))
            ++right;
        for (int px = left; px <= right; ++px) {
            seen_[(sy - viewY1_) * w + (px - viewX1_)] = 1;
            p[at(px, sy)] = static_cast<std::uint8_t>(paint);
        }
        // One seed is pushed for each separate open run touching this span in the rows above and
        // below.
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < viewY1_ || ny > viewY2_) continue;
            bool inRun = false;
            for (int px = left; px <= right; ++px) {
                bool o = open(px, ny);
                if (o && !inRun) seeds.emplace_back(px, ny);
                inRun = o;
            }
        }
    }
}

void Screen::floodFill(int x, int y, int paint, int border) {
    int a = useAttribute(paint);
    // A negative border means the fill stops at pixels of its own paint attribute.
    int b = border < 0 ? a : clampAttribute(border);
    toScreen(x, y);
    penX_ = x;
    penY_ = y;
    fillAbs(x, y, a, b);
    drawnOnDrawPage();
}

// ---- Sprites ----

Sprite Screen::captureSprite(int x1, int y1, int x2, int y2) {
    // The arguments are kept as given, before conversion, for the error message.
    const std::string given = args({double(x1), double(y1), double(x2), double(y2)});
    toScreen(x1, y1);
    toScreen(x2, y2);
    int left = std::min(x1, x2), right = std::max(x1, x2), top = std::min(y1, y2),
        bottom = std::max(y1, y2);
    // The rectangle must lie on the screen, but may reach beyond the view.
    if (left < 0 || top < 0 || right >= ScreenWidth || bottom >= ScreenHeight)
        fatalError("captureSprite" + given + ": the rectangle (" + std::to_string(left) + "," +
                   std::to_string(top) + ")-(" + std::to_string(right) + "," +
                   std::to_string(bottom) + ") is not on the screen");
    penX_ = x2;
    penY_ = y2;
    Sprite s;
    s.width = right - left + 1;
    s.height = bottom - top + 1;
    // Pixels are stored row by row, width times height of them.
    s.pixels.resize(static_cast<std::size_t>(s.width * s.height));
    const Page& p = page(drawPage_);
    for (int y = 0; y < s.height; ++y)
        std::copy_n(p.begin() + static_cast<std::ptrdiff_t>(at(left, top + y)), s.width,
                    s.pixels.begin() + static_cast<std::ptrdiff_t>(y * s.width));
    return s;
}

void Screen::putSprite(int x, int y, const Sprite& sprite, PutRule rule) {
    int sx = x, sy = y;
    toScreen(sx, sy);
    if (sprite.width <= 0 || sprite.height <= 0 ||
        sprite.pixels.size() !=
            static_cast<std::size_t>(sprite.width) * static_cast<std::size_t>(sprite.height))
        fatalError("putSprite" + args({double(x), double(y)}) + ": the sprite (" +
                   std::to_string(sprite.width) + "x" + std::to_string(sprite.height) +
                   ") holds no picture");
    // The whole sprite must fit inside the view; it is never clipped.
    if (sx < viewX1_ || sy < viewY1_ || sx + sprite.width - 1 > viewX2_ ||
        sy + sprite.height - 1 > viewY2_)
        fatalError("putSprite" + args({double(x), double(y)}) + ": a " +
                   std::to_string(sprite.width) + "x" + std::to_string(sprite.height) +
                   " sprite does not fit in the view (" + std::to_string(viewX1_) + "," +
                   std::to_string(viewY1_) + ")-(" + std::to_string(viewX2_) + "," +
                   std::to_string(viewY2_) + ")");
    penX_ = sx;
    penY_ = sy;
    // Sprite pixels are masked to the mode's attributes before combining, so PutInverse of 5 with
    // a mask of 15 writes 10, whatever was there.
    const auto mask = static_cast<std::uint8_t>(highestAttribute());
    Page& p = drawTarget();
    for (int row = 0; row < sprite.height; ++row) {
        std::uint8_t* dst = p.data() + at(sx, sy + row);
        const std::uint8_t* src =
            sprite.pixels.data() + static_cast<std::size_t>(row * sprite.width);
        for (int col = 0; col < sprite.width; ++col) {
            std::uint8_t s = src[col] & mask;
            std::uint8_t& d = dst[col];
            switch (rule) {
            case PutRule::PutOr:
                d = d | s;
                break;
            case PutRule::PutAnd:
                d = d & s;
                break;
            case PutRule::PutInverse:
                d = mask ^ s;
                break;
            case PutRule::PutCopy:
                d = s;
                break;
            case PutRule::PutXor:
                d = d ^ s;
                break;
            }
        }
    }
    drawnOnDrawPage();
}

} // namespace quadrillo

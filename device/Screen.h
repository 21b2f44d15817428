// The software screen: pages of attributes, palette, view, pen, text and sprites, pixel exact.
#pragma once

#include "device/Font.h"
#include "device/Sprite.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quadrillo {

enum class Mode { Colour16, Colour4, Text80 };

inline constexpr int ScreenWidth = 320;
inline constexpr int ScreenHeight = 200;

// The 16 standard colours as 0xRRGGBB.
inline constexpr std::array<std::uint32_t, 16> StandardColours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// A value for printFormatted: a number (for "###" fields) or a string (for "\\" fields).
struct FormatValue {
    FormatValue(double v) : number(v) {}
    FormatValue(int v) : number(v) {}
    FormatValue(const char* s) : text(s), isText(true) {}
    FormatValue(std::string s) : text(std::move(s)), isText(true) {}
    double number = 0;
    std::string text;
    bool isText = false;
};

class Screen {
  public:
    using Page = std::array<std::uint8_t, ScreenWidth * ScreenHeight>;

    explicit Screen(const Font& font);

    void setMode(Mode mode);
    Mode mode() const { return mode_; }

    void setPages(int drawPage, int shownPage = -1);
    void copyPage(int from, int to);
    void clearView();
    void setView(int x1, int y1, int x2, int y2);
    void resetView();
    void setPalette(int attribute, int colour);
    void setTextColour(int attribute);
    void locateText(int row, int col);
    void printText(std::string_view text, bool lineEnd = false);
    void tabTo(int col);
    void printFormatted(std::string_view templ, const std::vector<FormatValue>& values);

    void setPixel(int x, int y, int attribute = -1);
    void setPixel(double x, double y, int attribute = -1); // real coordinates are rounded
    int readPixel(int x, int y) const;
    void drawLine(int x1, int y1, int x2, int y2, int attribute = -1, int style = -1);
    void drawLineTo(int x2, int y2, int attribute = -1, int style = -1); // from the pen
    void drawBox(int x1, int y1, int x2, int y2, int attribute = -1);
    void fillBox(int x1, int y1, int x2, int y2, int attribute = -1);
    void drawCircle(double cx, double cy, double radius, int attribute);
    void floodFill(int x, int y, int paint = -1, int border = -1);
    void drawMacro(std::string_view macro);
    Sprite captureSprite(int x1, int y1, int x2, int y2);
    void putSprite(int x, int y, const Sprite& sprite, PutRule rule = PutRule::PutXor);
    const Glyph& fontGlyph(int code) const { return font_.glyph(code); }
    const Font& font() const { return font_; }

    // What the back ends and the tests read.
    const Page& page(int p) const { return pages_[p]; }
    int drawPage() const { return drawPage_; }
    int shownPage() const { return shownPage_; }
    // The standard colour number that an attribute shows now.
    int colourOf(int attribute) const;
    std::uint32_t rgbOf(int attribute) const { return StandardColours[colourOf(attribute)]; }
    // Grows whenever what the display shows may have changed (shown page, palette, page switch).
    std::uint64_t version() const { return version_; }
    int textRow() const { return textRow_; }
    int textCol() const { return textCol_; }
    int penX() const { return penX_; }
    int penY() const { return penY_; }
    int foreground() const { return foreground_; }
    int drawingAttribute() const { return drawAttr_; }
    // In the 80-column text mode: every line printed, in order (the last one may be unfinished).
    const std::vector<std::string>& textModeLines() const { return textLines_; }
    // The shown page through the palette, 320x200 pixels of 0xRRGGBB (each ORed with `alpha`,
    // e.g. 0xFF000000 for an ARGB texture), `pitch` pixels from one row to the next.
    void shownToRgb(std::uint32_t* out, int pitch = ScreenWidth, std::uint32_t alpha = 0) const;

  private:
    const Font& font_;
    Mode mode_ = Mode::Colour16;
    std::array<Page, 2> pages_{};
    std::array<int, 16> palette_{};
    int drawPage_ = 0, shownPage_ = 0;
    int viewX1_ = 0, viewY1_ = 0, viewX2_ = ScreenWidth - 1, viewY2_ = ScreenHeight - 1;
    bool viewRelative_ = false;
    int penX_ = 160, penY_ = 100;
    int foreground_ = 15;
    int drawAttr_ = 15;
    int textRow_ = 1, textCol_ = 1;
    std::uint64_t version_ = 0;
    std::vector<std::string> textLines_;
    Page& drawTarget() { return pages_[drawPage_]; }
    int highestAttribute() const { return mode_ == Mode::Colour4 ? 3 : 15; }
    int clampAttribute(int attribute) const;
    // Resolves -1 to the foreground, clamps, and makes it the current drawing attribute.
    int useAttribute(int attribute);
    void toScreen(int& x, int& y) const;
    bool inView(int x, int y) const {
        return x >= viewX1_ && x <= viewX2_ && y >= viewY1_ && y <= viewY2_;
    }
    void plot(int x, int y, int attribute);
    void lineAbs(int x1, int y1, int x2, int y2, int attribute, int style);
    void fillAbs(int x, int y, int paint, int border);
    void drawnOnDrawPage() {
        if (drawPage_ == shownPage_) ++version_;
    }
    void checkPage(const char* operation, int page) const;
    void putCharacter(unsigned char code);
    void textLineEnd();
    int textColumns() const { return mode_ == Mode::Text80 ? 80 : 40; }
    // (textCol_ is 41 after a character in column 40: the wrap to the next row waits for the
    // next character, and a line end alone moves just one row.)
    // In the 80-column mode: the last of textLines_ still takes more text.
    bool textLineOpen_ = false;
    // Pixels a flood fill has reached: the paint alone cannot tell when paint and border differ.
    std::vector<std::uint8_t> seen_;
};

} // namespace quadrillo

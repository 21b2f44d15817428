// Graphics macro strings: a pen that moves over the screen, drawing as it goes ("BF1P7,8UC15R9").
#include "device/Fatal.h"
#include "device/Screen.h"

#include <algorithm>
#include <cctype>

namespace quadrillo {

namespace {

// Reads the characters of one macro string and stops the program on anything it cannot take.
class MacroReader {
  public:
    explicit MacroReader(std::string_view text) : text_(text) {}

    bool atEnd() const { return pos_ >= text_.size(); }
    char next() { return text_[pos_++]; }
    bool digitNext() const {
        return !atEnd() && std::isdigit(static_cast<unsigned char>(text_[pos_]));
    }
    bool signNext() const { return !atEnd() && (text_[pos_] == '+' || text_[pos_] == '-'); }

    // A number of decimal digits; `what` names it in the message when it is missing.
    int number(char command, const char* what) {
        if (!digitNext()) fail(std::string("command ") + command + " needs " + what);
        long value = 0;
        while (digitNext()) {
            value = value * 10 + (text_[pos_++] - '0');
            if (value > 32767) fail(std::string("the number after ") + command + " is too large");
        }
        return static_cast<int>(value);
    }
    int signedNumber(char command, const char* what) {
        int sign = 1;
        if (signNext()) sign = next() == '-' ? -1 : 1;
        return sign * number(command, what);
    }
    int optionalNumber(char command, int fallback) {
        return digitNext() ? number(command, "a distance") : fallback;
    }
    void comma(char command) {
        if (atEnd() || text_[pos_] != ',')
            fail(std::string("command ") + command + " needs a comma between its numbers");
        ++pos_;
    }

    [[noreturn]] void fail(const std::string& why) const {
        fatalError("drawMacro(\"" + std::string(text_) + "\"): " + why + " (at character " +
                   std::to_string(pos_ + 1 > text_.size() ? text_.size() : pos_ + 1) + ")");
    }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace

void Screen::drawMacro(std::string_view macro) {
    MacroReader in(macro);
    bool blank = false, noUpdate = false;
    while (!in.atEnd()) {
        char c = in.next();
        int toX = penX_, toY = penY_;
        switch (c) {
        case ' ':
        case ';':
            continue;
        case 'B':
            blank = true;
            continue;
        case 'N':
            noUpdate = true;
            continue;
        case 'C':
            drawAttr_ = clampAttribute(in.number('C', "an attribute"));
            continue;
        case 'P': {
            int paint = clampAttribute(in.number('P', "a paint attribute"));
            in.comma('P');
            int border = clampAttribute(in.number('P', "a border attribute"));
            drawAttr_ = paint;
            // The pen is in screen coordinates already; outside the view nothing is filled.
            fillAbs(penX_, penY_, paint, border);
            drawnOnDrawPage();
            continue;
        }
        case 'M': {
            // Absolute moves are screen coordinates, whatever the view; a sign makes the move
            // relative to the pen.
            bool relative = in.signNext();
            int x = in.signedNumber('M', "an x coordinate");
            in.comma('M');
            int y = in.signedNumber('M', "a y coordinate");
            toX = relative ? penX_ + x : x;
            toY = relative ? penY_ + y : y;
            break;
        }
        case 'U':
        case 'D':
        case 'L':
        case 'R':
        case 'E':
        case 'F':
        case 'G':
        case 'H': {
            int n = in.optionalNumber(c, 1);
            int dx = (c == 'L' || c == 'G' || c == 'H')   ? -n
                     : (c == 'R' || c == 'E' || c == 'F') ? n
                                                          : 0;
            int dy = (c == 'U' || c == 'E' || c == 'H')   ? -n
                     : (c == 'D' || c == 'F' || c == 'G') ? n
                                                          : 0;
            toX = penX_ + dx;
            toY = penY_ + dy;
            break;
        }
        default:
            in.fail(std::string("'") + c + "' is not a command");
        }
        // Like every other coordinate, the pen stays within 16 bits.
        toX = std::clamp(toX, -32768, 32767);
        toY = std::clamp(toY, -32768, 32767);
        if (!blank) {
            lineAbs(penX_, penY_, toX, toY, drawAttr_, -1);
            drawnOnDrawPage();
        }
        if (!noUpdate) {
            penX_ = toX;
            penY_ = toY;
        }
        blank = noUpdate = false;
    }
}

} // namespace quadrillo

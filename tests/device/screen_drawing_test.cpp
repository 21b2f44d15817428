// The screen's drawing operations: lines and their styles, the view, boxes, circles and fills.
#include "device/Screen.h"
#include "screen_support.h"

#include <gtest/gtest.h>

#include <climits>

namespace quadrillo {
namespace {

using test::consoleFont;
using test::drawnPixels;

class ScreenDrawing : public ::testing::Test {
  protected:
    Screen screen{consoleFont()};
    // Reads the raw attribute from the draw page by absolute position, at y * ScreenWidth + x in
    // row-major order, so the checks ignore any view offset.
    int at(int x, int y) const { return screen.page(screen.drawPage())[y * ScreenWidth + x]; }
};

struct StyleCase {
    int style;
    std::vector<int> skipped;
};

TEST_F(ScreenDrawing, LineStyleSkipsThePixelsOfItsZeroBitsCountedFromTheLeftEnd) {
    // 30583 is 0x7777, the bits 0111 repeated, so when the most significant bit is taken as the
    // leftmost pixel, pixels 0, 4 and 8 of the twelve are skipped. 56797 is 0xDDDD, which skips 2,
    // 6 and 10. -1 has every bit set and skips none.
    for (const StyleCase& c :
         {StyleCase{30583, {0, 4, 8}}, StyleCase{56797, {2, 6, 10}}, StyleCase{-1, {}}}) {
        // Both directions must skip the same x positions, so the pattern is anchored at the left
        // end and not at the first end given.
        for (bool rightToLeft : {false, true}) {
            // setMode clears the page, so nothing from the previous case remains.
            screen.setMode(Mode::Colour16);
            // A background of 1 separates skipped pixels, which keep it, from drawn ones in 4.
            screen.fillBox(0, 0, 11, 0, 1);
            if (rightToLeft)
                screen.drawLine(11, 0, 0, 0, 4, c.style);
            else
                screen.drawLine(0, 0, 11, 0, 4, c.style);
            for (int x = 0; x < 12; ++x) {
                bool skipped = std::find(c.skipped.begin(), c.skipped.end(), x) != c.skipped.end();
                EXPECT_EQ(at(x, 0), skipped ? 1 : 4)
                    << "style " << c.style << " x " << x << " right-to-left " << rightToLeft;
            }
            // The pen ends at the second end given, whichever way the line runs.
            EXPECT_EQ(screen.penX(), rightToLeft ? 0 : 11);
        }
    }
}

TEST_F(ScreenDrawing, StylePatternRestartsEveryCallAndRepeatsEverySixteenPixels) {
    // With only the top bit set, a 20-pixel line draws x 0 and x 16.
    screen.drawLine(0, 0, 19, 0, 2, 0x8000); // one pixel in sixteen
    // This call draws x 5, so the pattern restarts at the first pixel of each call rather than
    // continuing from the previous line or from screen column 0.
    screen.drawLine(5, 1, 9, 1, 2, 0x8000);
    EXPECT_EQ(drawnPixels(screen), "0,0=2 16,0=2 5,1=2 ");
}

TEST_F(ScreenDrawing, LinesIncludeBothEndsAndStepAlongTheLongerAxis) {
    // Given from (3,3) back to (0,0), the line still covers both ends; drawnPixels lists them in
    // reading order.
    screen.drawLine(3, 3, 0, 0, 7); // 45 degrees, given from its lower right end
    EXPECT_EQ(drawnPixels(screen), "0,0=7 1,1=7 2,2=7 3,3=7 ");
    screen.setMode(Mode::Colour16);
    // Here dx 4 is larger than dy 2, so the line steps along x.
    screen.drawLine(0, 0, 4, 2, 7);
    // A shallow line: one pixel in every column, from end to end.
    for (int x = 0; x <= 4; ++x) {
        // The page was cleared to 0, so a column sum of exactly 7 means exactly one pixel in that
        // column.
        int inColumn = at(x, 0) + at(x, 1) + at(x, 2);
        EXPECT_EQ(inColumn, 7) << "column " << x;
    }
    EXPECT_EQ(at(0, 0), 7);
    EXPECT_EQ(at(4, 2), 7);
    // setMode clears the page again, so only the point remains.
    screen.setMode(Mode::Colour16);
    screen.drawLine(2, 5, 2, 5, 9); // a point
    EXPECT_EQ(drawnPixels(screen), "2,5=9 ");
}

TEST_F(ScreenDrawing, FarOffCoordinatesAreClippedWithoutHarm) {
    screen.setView(10, 10, 20, 20);
    // Each call below has ends far outside the screen; the test passes only if they are clipped to
    // the view and nothing else changes.
    screen.drawLine(INT_MIN, 5, INT_MAX, 5, 3);
    screen.drawLine(-40000, -40000, 40000, 40000, 4);
    screen.fillBox(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 5);
    screen.drawBox(INT_MAX, INT_MAX, INT_MIN, INT_MIN, 6);
    screen.drawCircle(1e300, -1e300, 1e300, 7);
    screen.floodFill(INT_MAX, 0, 8);
    screen.drawMacro("BM32767,32767R32767D32767BM0,0U32767L32767");
    // The fill covered the whole view, and the later shapes, lying entirely off the view, left it
    // alone.
    EXPECT_EQ(at(15, 15), 5);
    // Column 9 is just left of the view (10-20), so it stays 0.
    EXPECT_EQ(at(9, 15), 0);
}

TEST_F(ScreenDrawing, DrawLineToStartsAtThePenAndLeavesItAtTheEnd) {
    // setPixel moves the pen to (1,1), which is where drawLineTo starts.
    screen.setPixel(1, 1, 3);
    screen.drawLineTo(4, 1, 3);
    // With no attribute given, the line uses the foreground, 15 by default, and redraws the shared
    // pixel (4,1) in it.
    screen.drawLineTo(4, 3);
    EXPECT_EQ(drawnPixels(screen), "1,1=3 2,1=3 3,1=3 4,1=15 4,2=15 4,3=15 ");
    EXPECT_EQ(screen.penX(), 4);
    EXPECT_EQ(screen.penY(), 3);
}

TEST_F(ScreenDrawing, ViewMakesCoordinatesRelativeAndClipsEverything) {
    // The pen moves to the view's centre, its left edge plus half its width: 102 + 12 / 2 = 108.
    // For the whole screen this gives 0 + 320 / 2 = 160.
    screen.setView(102, 102, 113, 113);
    EXPECT_EQ(screen.penX(), 108);
    EXPECT_EQ(screen.penY(), 108);
    screen.setPixel(0, 0, 6);
    EXPECT_EQ(at(102, 102), 6);
    EXPECT_EQ(screen.readPixel(0, 0), 6);
    EXPECT_EQ(screen.penX(), 102);
    // Relative x 12 is absolute 114, one past the view's right edge at 113, so nothing is drawn.
    screen.setPixel(12, 0, 6);
    EXPECT_EQ(at(114, 102), 0);
    EXPECT_EQ(screen.penX(), 114) << "the pen follows the point even outside the view";
    EXPECT_EQ(screen.readPixel(0, 0), 6);
    EXPECT_EQ(screen.penX(), 114) << "reading a pixel leaves the pen alone";
    // Each shape below reaches past the view; the loop that follows checks that nothing outside
    // 102-113 was touched.
    screen.drawLine(-5, 3, 20, 3, 2);
    screen.fillBox(-3, -3, 1, 1, 4);
    screen.drawBox(10, 10, 14, 14, 5);
    screen.drawCircle(0, 11, 4, 9);
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            if (x < 102 || x > 113 || y < 102 || y > 113) {
                ASSERT_EQ(at(x, y), 0) << x << "," << y;
            }
        }
    }
    // The line from -5 to 20 at relative y 3 is cut at the view's columns 102 and 113.
    EXPECT_EQ(at(102, 105), 2);
    EXPECT_EQ(at(113, 105), 2);
    // Of the fill from -3 to 1, only the in-view part, absolute 102-103, remains.
    EXPECT_EQ(at(103, 103), 4);
    // The box at relative 10-14 shows only its top and left edges, at absolute 112.
    EXPECT_EQ(at(112, 112), 5);

    // resetView makes the whole screen the view, so coordinates are absolute again.
    screen.resetView();
    screen.setPixel(0, 0, 1);
    EXPECT_EQ(at(0, 0), 1);
}

TEST_F(ScreenDrawing, ClearViewClearsOnlyTheViewAndMovesThePenToItsCentre) {
    // The text sits in row 1, outside the view, to show that clearView leaves it.
    screen.printText("AB");
    screen.fillBox(100, 100, 120, 120, 3);
    screen.setTextColour(9);
    screen.setView(102, 102, 113, 113);
    screen.drawLine(0, 0, 1, 0, 4);
    screen.clearView();
    EXPECT_EQ(at(102, 102), 0);
    EXPECT_EQ(at(113, 113), 0);
    // The filled ring at 101 and 114 lies just outside the view and keeps attribute 3.
    EXPECT_EQ(at(101, 101), 3);
    EXPECT_EQ(at(114, 114), 3);
    EXPECT_EQ(test::textAt(screen, 1, 1, 2), "AB");
    EXPECT_EQ(screen.penX(), 108);
    EXPECT_EQ(screen.penY(), 108);
    // The line set the drawing attribute to 4; clearView returns it to the text colour 9.
    EXPECT_EQ(screen.drawingAttribute(), 9);

    screen.resetView();
    screen.locateText(5, 5);
    // With the whole screen as the view, clearView also erases the text and moves the cursor to
    // row 1, column 1.
    screen.clearView();
    EXPECT_EQ(drawnPixels(screen), "");
    EXPECT_EQ(screen.textRow(), 1);
    EXPECT_EQ(screen.textCol(), 1);
    EXPECT_EQ(screen.penX(), 160);
    EXPECT_EQ(screen.penY(), 100);
}

TEST_F(ScreenDrawing, BoxesTakeCornersInAnyOrderAndLeaveThePenAtTheSecond) {
    // The corners are given bottom-right first. Rows 0 and 2 are full, and row 1 has only its two
    // ends.
    screen.drawBox(3, 2, 0, 0, 5);
    EXPECT_EQ(drawnPixels(screen), "0,0=5 1,0=5 2,0=5 3,0=5 0,1=5 3,1=5 0,2=5 1,2=5 2,2=5 3,2=5 ");
    EXPECT_EQ(screen.penX(), 0);
    EXPECT_EQ(screen.penY(), 0);
    screen.setMode(Mode::Colour16);
    screen.fillBox(0, 0, 2, 1, 6);
    EXPECT_EQ(drawnPixels(screen), "0,0=6 1,0=6 2,0=6 0,1=6 1,1=6 2,1=6 ");
    EXPECT_EQ(screen.penX(), 2);
    EXPECT_EQ(screen.penY(), 1);
    // Reversed corners fill the same rectangle, and the pen goes to the second corner, now (0,0).
    screen.fillBox(2, 1, 0, 0, 6);
    EXPECT_EQ(drawnPixels(screen), "0,0=6 1,0=6 2,0=6 0,1=6 1,1=6 2,1=6 ");
    EXPECT_EQ(screen.penX(), 0);
    EXPECT_EQ(screen.penY(), 0);
}

TEST_F(ScreenDrawing, CurrentDrawingAttributeFollowsTheLastDrawingAndIsClampedToTheMode) {
    screen.setTextColour(12);
    EXPECT_EQ(screen.drawingAttribute(), 15) << "the text colour alone does not change it";
    // With no attribute given, setPixel takes the text colour 12 and makes it the drawing
    // attribute.
    screen.setPixel(0, 0);
    EXPECT_EQ(screen.drawingAttribute(), 12);
    EXPECT_EQ(at(0, 0), 12);
    screen.drawLine(0, 1, 3, 1, 7);
    EXPECT_EQ(screen.drawingAttribute(), 7);
    // 40 is above the 16-colour range of 0-15, so it is drawn as 15.
    screen.setPixel(0, 2, 40);
    EXPECT_EQ(at(0, 2), 15);

    screen.setMode(Mode::Colour4);
    // After switching to four colours, the foreground is 3, the mode's highest attribute.
    EXPECT_EQ(screen.foreground(), 3);
    screen.fillBox(0, 0, 1, 1, 9);
    // 9 is drawn as 3.
    EXPECT_EQ(at(1, 1), 3);
    screen.setTextColour(7);
    EXPECT_EQ(screen.foreground(), 3);
}

TEST_F(ScreenDrawing, RealCoordinatesAreRoundedToTheNearestPixel) {
    // 2.4 and 3.6 round to (2,4); 10.5 rounds up to 11 and 0.2 down to 0.
    screen.setPixel(2.4, 3.6, 5);
    screen.setPixel(10.5, 0.2, 6);
    EXPECT_EQ(drawnPixels(screen), "11,0=6 2,4=5 ");
}

TEST_F(ScreenDrawing, FloodFillStopsAtItsBorderAndAtTheView) {
    // From a border pixel: nothing happens.
    screen.drawBox(10, 10, 20, 20, 4);
    std::string before = drawnPixels(screen);
    // The fourth argument is the border attribute; starting on a border pixel paints nothing.
    screen.floodFill(10, 15, 2, 4);
    EXPECT_EQ(drawnPixels(screen), before);

    // Inside a closed outline, over pixels of other attributes, stopping at the outline.
    screen.setPixel(15, 15, 9);
    screen.floodFill(12, 12, 2, 4);
    EXPECT_EQ(at(15, 15), 2);
    EXPECT_EQ(at(11, 11), 2);
    EXPECT_EQ(at(19, 19), 2);
    EXPECT_EQ(at(10, 10), 4);
    EXPECT_EQ(at(9, 15), 0);
    EXPECT_EQ(at(21, 15), 0);
    EXPECT_EQ(screen.drawingAttribute(), 2);
    // The fill leaves the pen at its starting point and makes the paint the drawing attribute.
    EXPECT_EQ(screen.penX(), 12);

    // An open region inside a view: the fill ends at the view's edge.
    screen.setMode(Mode::Colour16);
    screen.setView(50, 50, 59, 59);
    // With no border argument and nothing drawn, the fill spreads over the whole view (50-59) and
    // stops at its edges.
    screen.floodFill(3, 3, 6);
    EXPECT_EQ(at(50, 50), 6);
    EXPECT_EQ(at(59, 59), 6);
    EXPECT_EQ(at(49, 55), 0);
    EXPECT_EQ(at(60, 55), 0);
    EXPECT_EQ(at(55, 60), 0);
}

TEST_F(ScreenDrawing, FloodFillWithPaintDifferentFromBorderReachesTheWholeRegion) {
    // A ring in 4 with pixels of the paint attribute already inside: the fill must not stop at
    // them.
    screen.drawBox(0, 0, 8, 8, 4);
    // The fill starts above row 4 and must cross this line, which is already in the paint
    // attribute, to reach rows 5-7.
    screen.drawLine(1, 4, 7, 4, 2);
    screen.floodFill(4, 2, 2, 4);
    for (int y = 1; y < 8; ++y)
        for (int x = 1; x < 8; ++x)
            ASSERT_EQ(at(x, y), 2) << x << "," << y;
    EXPECT_EQ(at(9, 4), 0);
}

TEST_F(ScreenDrawing, CircleIsAClosedEllipseFlattenedForTheScreen) {
    screen.setView(102, 102, 113, 113);
    screen.drawCircle(5, 5, 4, 14);
    // The pen goes to the circle's centre, relative (5,5), which is absolute (107,107).
    EXPECT_EQ(screen.penX(), 107);
    EXPECT_EQ(screen.penY(), 107);
    // Filling the inside makes every pixel of the ellipse non-zero, so the scan below finds its
    // full extent.
    screen.floodFill(5, 5, 14);
    int left = 99, right = -1, top = 99, bottom = -1;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            if (screen.readPixel(x, y) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // Horizontal radius 4, vertical 4 x 213/256 = 3.3, rounded to 3: x 1-9, y 2-8.
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 9);
    EXPECT_EQ(top, 2);
    EXPECT_EQ(bottom, 8);
    EXPECT_EQ(screen.readPixel(0, 5), 0) << "the fill did not leak out of the outline";
    // (1,2) is a corner of the bounding box that the ellipse does not reach.
    EXPECT_EQ(screen.readPixel(1, 2), 0);
}

} // namespace
} // namespace quadrillo

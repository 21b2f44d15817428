// Wall joins of styles 2, 5 and 6, with the neighbours as they are when each cell is drawn.
#include "core/LevelStart.h"
#include "play/BoardDrawing.h"
#include "play_support.h"

namespace quadrillo::test {
namespace {

class WallJoins : public PlayTest {
  protected:
    // Draws a board whose row 1 is `row` as the level start does.
    void drawRow(int style, const std::string& row) {
        Game& game = *game_;
        game.screen.clearView();
        game.session.wallStyle = style;
        startPosition(game.position, boardFrom({row}));
        drawBoardAsRead(game.screen, boardLook(game), game.position.startBoard);
    }
    int pixel(int col, int dx, int dy) const {
        return game_->screen.readPixel(cellX(col) + dx, cellY(1) + dy);
    }
    int spritePixel(int style, int dx, int dy) const {
        return game_->sprites.wallSprite(style).at(dx, dy);
    }
};

TEST_F(WallJoins, StyleTwoLightensTheEdgesWhereWallsMeet) {
    makeGame(edition16());
    drawRow(2, "##.#");
    EXPECT_EQ(pixel(1, 11, 0), 15);
    EXPECT_EQ(pixel(1, 11, 5), 7);
    EXPECT_EQ(pixel(2, 0, 5), 7);
    EXPECT_EQ(pixel(2, 0, 11), 15);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(pixel(4, x, y), spritePixel(2, x, y)); // alone
    EXPECT_NE(spritePixel(2, 11, 5), 7); // so the join is what made those pixels grey
}

TEST_F(WallJoins, SecondWallToTheRightIsNoWallYetWhenItsNeighbourIsDrawn) {
    makeGame(edition16());
    drawRow(2, "#=.=#");
    EXPECT_EQ(pixel(1, 11, 5), spritePixel(2, 11, 5)); // 31 still to come on the right
    EXPECT_EQ(pixel(5, 0, 5), 7);                      // 31 already turned into 25 on the left
    EXPECT_EQ(game_->position.board.at(1, 2), Wall);
}

TEST_F(WallJoins, StyleFiveCarriesThePipeIntoTheNextWall) {
    makeGame(edition16());
    drawRow(5, "##");
    for (int y = 0; y < 12; ++y)
        for (int dx = 9; dx <= 11; ++dx)
            EXPECT_EQ(pixel(1, dx, y), pixel(1, 8, y)) << dx << "," << y;
    for (int y = 0; y < 12; ++y)
        for (int dx = 0; dx <= 3; ++dx)
            EXPECT_EQ(pixel(2, dx, y), pixel(2, 4, y)) << dx << "," << y;
}

TEST_F(WallJoins, StyleSixOutlinesALoneWallOnEverySideAndTheBoardEdge) {
    makeGame(edition16());
    drawRow(6, "#.=");
    for (int col : {1, 3})
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(pixel(col, 0, i), 6);
            EXPECT_EQ(pixel(col, 11, i), 6);
            EXPECT_EQ(pixel(col, i, 0), 6); // the top edge of the play area too
            EXPECT_EQ(pixel(col, i, 11), 6);
        }
}

TEST_F(WallJoins, FourColourWallsHaveNoJoins) {
    makeGame(edition4());
    drawRow(2, "##");
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(pixel(1, x, y), game_->sprites.wallSprite(1).at(x, y));
}

} // namespace
} // namespace quadrillo::test

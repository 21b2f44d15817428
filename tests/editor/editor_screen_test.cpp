// The editor screen: what a rebuild draws and counts, the status line, the cursor and its blink.
#include "core/RuleTables.h"
#include "editor_support.h"

namespace quadrillo::test {
namespace {

class EditorScreen : public EditorTest {};

TEST_F(EditorScreen, EmptyBoardOpensWithWallChosenAndNothingCounted) {
    for (const Edition* edition : {&edition16(), &edition4()}) {
        SCOPED_TRACE(edition->programName);
        Game& game = makeDirectGame(*edition);
        rebuildEditor(game);
        (void)editorPass(game);
        EXPECT_EQ(statusLine(), "Construction,  0 blocks,100% correct    ");
        EXPECT_EQ(textAt(game.screen, 20, 38, 3), "Now");
        EXPECT_EQ(cellPixels(300, 162), onBlack(game.sprites.wallSprite(game.session.wallStyle)));
        EXPECT_EQ(game.editor.currentItem, Wall);
        EXPECT_EQ(game.position.level, 0);
        EXPECT_FALSE(startKnown(game));
    }
}

TEST_F(EditorScreen, RebuildCountsTheBoardAndKnowsTheLastStartCell) {
    Game& game = makeDirectGame(edition16());
    game.position.board = boardFrom({
        "@.1a..", "......", "3.2b.@",
        "...I..", // a ?-block on b: counted correct
        "....+~", // a hidden wall shows nothing, nor does a never-written slot cell
    });
    rebuildEditor(game);
    placeCursor(8, 8);
    EXPECT_EQ(game.position.blockCount, 4);
    EXPECT_EQ(game.position.correctCount, 1);
    EXPECT_EQ(game.position.player.row, 3);
    EXPECT_EQ(game.position.player.col, 6);
    // Both start cells show the player and stay in the Board.
    EXPECT_EQ(editorCell(1, 1), onBlack(game.sprites.playerA));
    EXPECT_EQ(editorCell(3, 6), onBlack(game.sprites.playerA));
    EXPECT_EQ(game.position.board.at(1, 1), Start);
    EXPECT_EQ(editorCell(5, 5), blank());
    EXPECT_EQ(editorCell(5, 6), blank());
    EXPECT_EQ(editorCell(2, 1), blank());
}

TEST_F(EditorScreen, StatusLineCountsAndRightAlignsBothNumbers) {
    Game& game = makeDirectGame(edition16());
    rebuildEditor(game);
    game.position.blockCount = 12;
    game.position.correctCount = 3;
    (void)editorPass(game);
    EXPECT_EQ(statusLine(), "Construction, 12 blocks, 25% correct    ");
}

TEST_F(EditorScreen, ItemPanelShowsTheTableInItsTwoLines) {
    Game& game = makeDirectGame(edition16());
    rebuildEditor(game);
    const SpriteSet& sp = game.sprites;
    const struct {
        int x, y;
        const Sprite& sprite;
    } cases[] = {
        {292, 0, sp.block1},         {304, 0, sp.target1},    {292, 60, sp.playerA},
        {304, 60, sp.crumblingMark}, {304, 96, sp.floorIcon}, {292, 108, sp.testIcon},
        {292, 120, sp.diskIcon},     {304, 108, sp.fillIcon}, {304, 120, sp.exitIcon},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "x " << c.x << " y " << c.y);
        // The top-left panel cell is not under the cursor, which starts on the board.
        EXPECT_EQ(cellPixels(c.x, c.y), onBlack(c.sprite));
    }
    // Position 12 of the table is never shown.
    EXPECT_EQ(cellPixels(292, 132), blank());
}

TEST_F(EditorScreen, CursorMovesWrapAroundTheBoardAndThePanel) {
    const struct {
        int row, col;
        Direction d;
        int toRow, toCol;
    } cases[] = {
        {5, 1, Direction::Left, 5, 26},     {14, 1, Direction::Left, 14, 24},
        {11, 24, Direction::Right, 11, 25}, {12, 24, Direction::Right, 12, 1},
        {5, 26, Direction::Right, 5, 1},    {5, 25, Direction::Left, 5, 24},
        {11, 25, Direction::Down, 1, 25},   {1, 26, Direction::Up, 11, 26},
        {1, 3, Direction::Up, 16, 3},       {16, 3, Direction::Down, 1, 3},
        {11, 26, Direction::Down, 1, 26},   {7, 25, Direction::Right, 7, 26},
    };
    Game& game = makeDirectGame(edition16());
    rebuildEditor(game);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.row << "," << c.col << " dir " << int(c.d));
        placeCursor(c.row, c.col);
        moveCursor(game, c.d);
        EXPECT_EQ(game.editor.cursorRow, c.toRow);
        EXPECT_EQ(game.editor.cursorCol, c.toCol);
    }
}

TEST_F(EditorScreen, CursorFrameLeavesTheCellsPictureBehind) {
    Game& game = makeDirectGame(edition16());
    game.position.board = boardFrom({"1#"});
    rebuildEditor(game);
    // The first frame is drawn in attribute 9 over the block's picture, later ones in the
    // cycle's colour.
    EXPECT_EQ(game.screen.readPixel(4, 0), 9);
    moveCursor(game, Direction::Right);
    EXPECT_EQ(game.screen.readPixel(16, 0), 14);
    EXPECT_EQ(editorCell(1, 1), onBlack(game.sprites.block1));
    moveCursor(game, Direction::Down);
    EXPECT_EQ(editorCell(1, 2), onBlack(game.sprites.wallSprite(game.session.wallStyle)));
}

// Calls editorPass until `passes` passes of the editor's loop have gone by, and calls `atPoll`
// with the count of passes at every poll of the keyboard: a pass, or a quiet pass that an
// idle editor waits out without drawing, each ends in one.
void runEditorPasses(Game& game, HeadlessPlatform& platform, int passes,
                     const std::function<void(int)>& atPoll) {
    constexpr std::int64_t PassMicros = 16667;
    const std::int64_t start = platform.nowMicros();
    const auto done = [&] { return static_cast<int>((platform.nowMicros() - start) / PassMicros); };
    platform.setIdleHook([&] { atPoll(done()); });
    while (done() < passes)
        (void)editorPass(game);
    platform.setIdleHook({});
}

TEST_F(EditorScreen, FrameColourCyclesByPasses) {
    // The colour after each pass, from the first pass after a rebuild.
    struct Phase {
        int passes, colour;
    };
    const struct {
        const Edition* edition;
        std::vector<Phase> phases;
    } cases[] = {
        {&edition16(), {{14, 14}, {15, 12}, {15, 10}, {15, 11}, {15, 14}, {1, 12}}},
        {&edition4(), {{14, 3}, {15, 1}, {15, 2}, {15, 3}, {1, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition->programName);
        Game& game = makeDirectGame(*c.edition);
        rebuildEditor(game);
        moveCursor(game, Direction::Down); // a move does not touch the cycle
        std::vector<int> colourAfter{-1};
        for (const Phase& phase : c.phases)
            colourAfter.insert(colourAfter.end(), static_cast<std::size_t>(phase.passes),
                               phase.colour);
        int polls = 0;
        runEditorPasses(game, *platform_, static_cast<int>(colourAfter.size()) - 1, [&](int pass) {
            ++polls;
            ASSERT_EQ(game.screen.readPixel(game.editor.cursorX(), game.editor.cursorY()),
                      colourAfter[pass])
                << "after pass " << pass;
        });
        EXPECT_EQ(polls, static_cast<int>(colourAfter.size()) - 1) << "one poll a pass";
    }
}

TEST_F(EditorScreen, IdlePassesDrawOnlyWhenTheBlinkChanges) {
    // Every drawing shows the window again: a waiting editor draws only the colour changes.
    Game& game = makeDirectGame(edition16());
    rebuildEditor(game);
    std::vector<int> drawnAt;
    std::uint64_t shown = game.screen.version();
    runEditorPasses(game, *platform_, 60, [&](int pass) {
        if (game.screen.version() != shown) drawnAt.push_back(pass);
        shown = game.screen.version();
    });
    EXPECT_EQ(drawnAt, (std::vector<int>{1, 15, 30, 45, 60}));
}

// A command that wrote over the status line (a question, the slot dialog) ends; the next pass
// gives the status line back before it waits out its frame, so the window shows it at once.
TEST_F(EditorScreen, TheStatusLineIsBackBeforeThePassWaits) {
    for (const Edition* edition : {&edition16(), &edition4()}) {
        SCOPED_TRACE(edition->programName);
        Game& game = makeDirectGame(*edition);
        rebuildEditor(game);
        (void)editorPass(game);
        printRow25(game.screen, 1, "Are you sure (y/n) ?", 40);
        game.editor.statusShown = false; // what every command leaves behind
        std::vector<std::string> shownAtWait;
        platform_->setPassHook([&] { shownAtWait.push_back(statusLine()); });
        (void)editorPass(game);
        platform_->setPassHook({});
        ASSERT_FALSE(shownAtWait.empty());
        EXPECT_EQ(shownAtWait.front(), "Construction,  0 blocks,100% correct    ");
    }
}

TEST_F(EditorScreen, FourColourWallsHaveNoStyleOrJoins) {
    Game& game = makeDirectGame(edition4());
    game.session.wallStyle = 6;
    game.position.board = boardFrom({"##="});
    rebuildEditor(game);
    placeCursor(2, 1);
    EXPECT_EQ(editorCell(1, 1), onBlack(game.sprites.wallSprite(1)));
    EXPECT_EQ(editorCell(1, 3), onBlack(game.sprites.wallAltSprite(1)));
}

TEST_F(EditorScreen, SixteenColourWallsJoinLikeThePlayBoard) {
    // The editor's wall joins are the play board's: drawn there, the same picture 12 pixels on.
    for (int style : {2, 5, 6}) {
        SCOPED_TRACE(::testing::Message() << "style " << style);
        Game& game = makeDirectGame(edition16());
        game.session.wallStyle = style;
        game.position.board = boardFrom({"##.", "#.#", "###"});
        rebuildEditor(game);
        placeCursor(5, 5);
        std::vector<Pixels> editorPictures;
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c)
                editorPictures.push_back(editorCell(r, c));
        game.screen.clearView();
        redrawBoard(game);
        int i = 0;
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c, ++i)
                EXPECT_EQ(cellPixels(cellX(c), cellY(r)), editorPictures[i])
                    << "cell " << r << "," << c;
    }
}

} // namespace
} // namespace quadrillo::test

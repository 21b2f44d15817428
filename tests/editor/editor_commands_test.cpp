// The editing commands: placing items, choosing them, fill, exit, the confirmation and the test
// game.
#include "core/Counting.h"
#include "core/RuleTables.h"
#include "editor_support.h"

namespace quadrillo::test {
namespace {

class EditorCommands : public EditorTest {
  protected:
    // Puts `item` on (row, col) as Space does with the cursor there.
    void put(int row, int col, BlockCode item) {
        placeCursor(row, col);
        game_->editor.currentItem = item;
        placeItem(*game_);
    }
    // The counts must always be what a fresh count of the board gives.
    void expectCountsMatchBoard() {
        Position copy = game_->position;
        countBoard(copy);
        EXPECT_EQ(game_->position.blockCount, copy.blockCount);
        EXPECT_EQ(game_->position.correctCount, copy.correctCount);
    }
};

TEST_F(EditorCommands, PlacingFollowsThePlaceTableAndKeepsTheCounts) {
    const struct {
        BlockCode old, item, result;
        int blocks, correct; // the counts afterwards, from one cell
    } cases[] = {
        {Floor, Block1, Block1, 1, 0},
        {Target1, Block1, 4, 1, 1},       // Block1 on its own target
        {Target1, Block2, 16, 1, 0},      // on a target it does not fit
        {Block3, Block1, Floor, 0, 0},    // a block onto a block empties the cell
        {4, Block1, Floor, 0, 0},         // ... and a block on a target, target and all
        {Block1, Target2, Target2, 0, 0}, // anything else replaces what is there
        {4, Floor, Floor, 0, 0},
        {Wall, Block2, Block2, 1, 0},
        {HiddenWall, ArrowUp, ArrowUp, 0, 0},
        {MissingCell, Block3, Block3, 1, 0}, // a never-written cell takes a block as floor does
        {Start, Block1, Block1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "item " << c.item << " on " << c.old);
        Game& game = makeDirectGame(edition16());
        game.position.board.set(3, 3, c.old);
        game.position.board.set(9, 9,
                                4); // another correct block, to show the counts only move by one
        rebuildEditor(game);
        put(3, 3, c.item);
        EXPECT_EQ(game.position.board.at(3, 3), c.result);
        EXPECT_EQ(game.position.blockCount, 1 + c.blocks);
        EXPECT_EQ(game.position.correctCount, 1 + c.correct);
        expectCountsMatchBoard();
        // The cell shows what a rebuild would show, under the frame.
        placeCursor(1, 1);
        const Pixels placed = editorCell(3, 3);
        rebuildEditor(game);
        placeCursor(1, 1);
        EXPECT_EQ(placed, editorCell(3, 3));
    }
}

TEST_F(EditorCommands, StartCellIsOnlyEverOne) {
    Game& game = makeDirectGame(edition16());
    rebuildEditor(game);
    put(2, 2, Start);
    put(4, 5, Start); // moves the start: the first cell is floor again, on the screen too
    EXPECT_EQ(game.position.board.at(2, 2), Floor);
    EXPECT_EQ(game.position.board.at(4, 5), Start);
    EXPECT_EQ(game.position.player.row, 4);
    EXPECT_EQ(game.position.player.col, 5);
    EXPECT_EQ(editorCell(2, 2), blank());

    put(4, 5, Start); // Start on the start cell itself takes it away
    EXPECT_EQ(game.position.board.at(4, 5), Floor);
    EXPECT_FALSE(startKnown(game));
    placeCursor(1, 1);
    EXPECT_EQ(editorCell(4, 5), blank());

    put(6, 6, Start);
    put(6, 6, Wall); // anything else on it also forgets it
    EXPECT_FALSE(startKnown(game));
}

TEST_F(EditorCommands, ItemKeysWalkTheCycleAndShowTheItem) {
    Game& game = makeGame(edition16());
    const SpriteSet& sp = game.sprites;
    const struct {
        BlockCode from;
        KeyValue key;
        BlockCode to;
        const Sprite& picture;
    } cases[] = {
        {ArrowRight, keys::PageDown, Floor, sp.floorIcon},
        {Floor, keys::PageUp, ArrowRight, sp.arrowRight},
        {Wall, keys::PageDown, Start, sp.playerA},
        {Start, keys::PageUp, Wall, sp.wallSprite(1)},
        {Target3, keys::Home, Block1, sp.block1},
        {Block3, keys::End, Target1, sp.target1},
    };
    for (const auto& c : cases) {
        then([&] { showItemChange(game, c.from); });
        keys({c.key});
        then([&] {
            SCOPED_TRACE(::testing::Message() << "from " << c.from);
            EXPECT_EQ(game.editor.currentItem, c.to);
            EXPECT_EQ(cellPixels(300, 162), onBlack(c.picture));
        });
    }
    EXPECT_EQ(runEditor(), ScreenId::Editor);
}

TEST_F(EditorCommands, SpaceOnThePanelChoosesItsItemIncludingFloor) {
    Game& game = makeGame(edition16());
    keysToPanel(2, 3);
    keys({keys::Space});
    then([&] { EXPECT_EQ(game.editor.currentItem, Target3); });
    keys({keys::Down, keys::Down, keys::Down, keys::Down, keys::Down, keys::Down, keys::Space});
    then([&] {
        EXPECT_EQ(game.editor.currentItem, Floor);
        EXPECT_EQ(cellPixels(300, 162), onBlack(game.sprites.floorIcon));
    });
    EXPECT_EQ(runEditor(), ScreenId::Editor);
}

TEST_F(EditorCommands, OtherKeysDoNothing) {
    Game& game = makeGame(edition16());
    game.position.board = boardFrom({".1"});
    Board before;
    keys({keys::Right});
    then([&] { before = game.position.board; });
    keys({keys::Esc, keys::Enter, keys::Tab, KeyValue("a"), KeyValue("7"), KeyValue("y")});
    then([&] {
        EXPECT_EQ(game.position.board, before);
        EXPECT_EQ(game.editor.cursorCol, 2);
        EXPECT_EQ(game.editor.currentItem, Wall);
        EXPECT_STREQ(game.waitingScreen, "editor");
    });
    EXPECT_EQ(runEditor(), ScreenId::Editor);
}

TEST_F(EditorCommands, FillAsksThenFillsTheWholeBoard) {
    Game& game = makeGame(edition16());
    keys({keys::Home});
    keysToPanel(2, 10);
    keys({keys::Space});
    then([&] { EXPECT_EQ(statusLine(), "Are you sure (y/n) ?                    "); });
    keys({keys::Esc}); // refused
    then([&] {
        EXPECT_EQ(game.position.board, Board{});
        EXPECT_EQ(statusLine(), "Construction,  0 blocks,100% correct    ");
    });
    keys({keys::Space, KeyValue("Y")});
    then([&] {
        EXPECT_EQ(statusLine(), "Construction,384 blocks,  0% correct    ");
        Board all;
        all.fill(Block1);
        EXPECT_EQ(game.position.board, all);
        EXPECT_EQ(editorCell(16, 24), onBlack(game.sprites.block1));
    });
    keys({keys::PageUp, keys::Space, KeyValue("y")}); // Floor clears it
    then([&] {
        EXPECT_EQ(game.position.board, Board{});
        EXPECT_EQ(statusLine(), "Construction,  0 blocks,100% correct    ");
        EXPECT_EQ(editorCell(5, 5), onBlack(game.sprites.floorIcon));
    });
    EXPECT_EQ(runEditor(), ScreenId::Editor);
}

TEST_F(EditorCommands, FillWithStartChangesNothing) {
    Game& game = makeGame(edition16());
    game.position.board = boardFrom({"@1a"});
    keys({keys::PageDown}); // Wall -> Start
    keysToPanel(2, 10);
    keys({keys::Space, KeyValue("y")});
    then([&] {
        EXPECT_EQ(game.position.board, boardFrom({"@1a"}));
        EXPECT_TRUE(startKnown(game));
    });
    // The test game starts from the start cell that was there, and Right solves it.
    keys({keys::Left, keys::Space, keys::Right});
    EXPECT_EQ(runEditor(), ScreenId::Editor);
    EXPECT_NE(std::find(seen.begin(), seen.end(), ScreenId::Complete), seen.end());
    EXPECT_EQ(game.position.board, boardFrom({"@1a"}));
}

TEST_F(EditorCommands, ExitAsksAndKeepsTheBoard) {
    for (const Edition* edition : {&edition16(), &edition4()}) {
        SCOPED_TRACE(edition->programName);
        Game& game = makeGame(*edition);
        keys({keys::Space}); // a wall at the top left
        keysToPanel(2, 11);
        keys({keys::Space, KeyValue("n"), keys::Space});
        then([&] { EXPECT_STREQ(game.waitingScreen, "editor-sure"); });
        keys({KeyValue("y")});
        EXPECT_EQ(runEditor(), ScreenId::MainMenu);
        EXPECT_EQ(game.position.board.at(1, 1), Wall);
        // The 16-colour edition leaves with the palette dark.
        if (!edition->fourColour()) {
            EXPECT_EQ(game.screen.colourOf(15), 0);
        }
    }
}

TEST_F(EditorCommands, TestWithoutStartOnlyBeeps) {
    Game& game = makeGame(edition16());
    game.position.board = boardFrom({"1a"});
    keysToPanel(1, 10);
    keys({keys::Space});
    then([&] {
        EXPECT_EQ(platform_->beeps(), 1);
        EXPECT_STREQ(game.waitingScreen, "editor");
    });
    EXPECT_EQ(runEditor(), ScreenId::Editor);
    EXPECT_EQ(std::find(seen.begin(), seen.end(), ScreenId::Play), seen.end());
}

TEST_F(EditorCommands, TestGamePlaysTheEditedBoardAndGivesItBack) {
    const std::vector<std::string> rows = {"@.1.a", "=...."};
    for (const Edition* edition : {&edition16(), &edition4()}) {
        SCOPED_TRACE(edition->programName);
        Game& game = makeGame(*edition);
        game.position.board = boardFrom(rows);
        keys({keys::PageDown}); // the current item is no longer Wall
        keysToPanel(1, 10);
        keys({keys::Space});
        then([&] {
            Position& p = game.position;
            EXPECT_STREQ(game.waitingScreen, "play");
            EXPECT_EQ(p.level, 0);
            EXPECT_EQ(p.startBoard, boardFrom(rows));
            EXPECT_EQ(p.board.at(1, 1), Floor); // the start is resolved for play
            EXPECT_EQ(p.board.at(2, 1), Wall);
            EXPECT_EQ(p.player, (Player{1, 1}));
            EXPECT_EQ(textAt(game.screen, 25, 4, 33), " Level  0,  1 blocks,  0% correct");
        });
        keys({keys::Right, keys::Right, keys::Esc}); // a push, then back to the editor
        then([&] {
            EXPECT_STREQ(game.waitingScreen, "editor");
            EXPECT_EQ(game.position.board, boardFrom(rows));
            EXPECT_EQ(game.editor.cursorRow, 1);
            EXPECT_EQ(game.editor.cursorCol, 1);
            EXPECT_EQ(game.editor.currentItem, Wall);
            EXPECT_EQ(game.position.player, (Player{1, 1}));
            EXPECT_EQ(statusLine(), "Construction,  1 blocks,  0% correct    ");
        });
        keysToPanel(1, 10);
        keys({keys::Space, keys::Right, keys::Right, keys::Right}); // solved: back to the editor
        then([&] {
            EXPECT_STREQ(game.waitingScreen, "editor");
            EXPECT_EQ(game.position.board, boardFrom(rows));
        });
        EXPECT_EQ(runEditor(), ScreenId::Editor);
        EXPECT_NE(std::find(seen.begin(), seen.end(), ScreenId::Complete), seen.end());
        seen.clear();
    }
}

TEST_F(EditorCommands, TestOfABoardWithoutBlocksEndsAtOnce) {
    Game& game = makeGame(edition16());
    game.position.board = boardFrom({"@"});
    keysToPanel(1, 10);
    keys({keys::Space});
    then([&] { EXPECT_STREQ(game.waitingScreen, "editor"); });
    EXPECT_EQ(runEditor(), ScreenId::Editor);
    const std::vector<ScreenId> expected = {ScreenId::Editor, ScreenId::Play, ScreenId::Complete,
                                            ScreenId::EditorReturn};
    EXPECT_EQ(seen, expected);
}

TEST_F(EditorCommands, KeysTypedAheadOfAReturnFromTestSurviveOnlyInSixteenColours) {
    const struct {
        const Edition* edition;
        int cursorCol; // where a Right typed ahead of the return leaves the cursor
    } cases[] = {{&edition16(), 2}, {&edition4(), 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition->programName);
        Game& game = makeGame(*c.edition);
        game.position.board = boardFrom({"@1.a"});
        keysToPanel(1, 10);
        keys({keys::Space});
        then([&] {
            platform_->typeKey(keys::Esc);
            platform_->typeKey(keys::Right);
        });
        then([&] {
            EXPECT_STREQ(game.waitingScreen, "editor");
            EXPECT_EQ(game.editor.cursorCol, c.cursorCol);
        });
        EXPECT_EQ(runEditor(), ScreenId::Editor);
    }
}

} // namespace
} // namespace quadrillo::test

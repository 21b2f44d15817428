// The construction editor: screen set-up, the idle loop, the editing commands and the test game.
#include "editor/Editor.h"

#include "core/LevelStart.h"
#include "core/Moves.h"
#include "core/RuleTables.h"
#include "editor/EditorDrawing.h"
#include "editor/SlotDialog.h"
#include "game/LevelScreen.h"
#include "presentation/StatusLine.h"

namespace quadrillo {

namespace {

// A pass of the editor loop lasts one display frame, so each blink colour shows for 1/4 s.
constexpr std::int64_t PassMicros = 16667;

constexpr int ItemBoxX = 300;
constexpr int ItemBoxY = 162;
constexpr int PanelLine1X = 292;
constexpr int PanelLine2X = 304;
constexpr int PanelPositions = 11;
constexpr int PanelCol1 = PlayCols + 1; // the panel's lines are addressed as columns 25 and 26
constexpr int PanelCol2 = PlayCols + 2;

constexpr BlockCode TestCommand = -1;
constexpr BlockCode SlotCommand = -2;
constexpr BlockCode FillCommand = -4;
constexpr BlockCode ExitCommand = -6;

// A block as the editor places it, on no target.
bool isBareBlock(BlockCode code) {
    return code == Block1 || code == Block2 || code == Block3 || code == BlockAny;
}

void printStatusLine(Game& game) {
    const Position& p = game.position;
    Screen& s = game.screen;
    s.locateText(25, 1);
    s.printFormatted("Construction,### blocks,###% correct",
                     {static_cast<int>(p.blockCount),
                      static_cast<int>(percentCorrect(p.blockCount, p.correctCount))});
    s.tabTo(40);
}

void drawCursorFrame(Game& game, int attribute) {
    EditorState& ed = game.editor;
    game.screen.drawBox(ed.cursorX(), ed.cursorY(), ed.cursorX() + 11, ed.cursorY() + 11,
                        attribute);
    ed.frameShown = attribute;
}

// The clean picture of the cursor cell, put back when the cursor leaves it.
void captureUnderCursor(Game& game) {
    const EditorState& ed = game.editor;
    game.sprites.underCursor =
        game.screen.captureSprite(ed.cursorX(), ed.cursorY(), ed.cursorX() + 11, ed.cursorY() + 11);
}

// The frame goes through the edition's cycle of colours (14, 12, 10, 11 in 16 colours; 3, 1, 2
// in four), each for its passes; blinkCount counts the passes of one round.
void advanceBlink(Game& game) {
    EditorState& ed = game.editor;
    const Edition& e = game.edition;
    ++ed.blinkCount;
    int end = 0;
    for (int i = 0; i < e.cursorSteps; ++i) {
        end += e.cursorCycle[i].passes;
        if (ed.blinkCount != end) continue;
        const bool last = i + 1 == e.cursorSteps;
        ed.cursorColour = e.cursorCycle[last ? 0 : static_cast<std::size_t>(i + 1)].colour;
        if (last) ed.blinkCount = 0;
        return;
    }
}

// The passes after this one before the frame's next colour.
int quietPasses(const Edition& e, int blinkCount) {
    int end = 0;
    for (int i = 0; i < e.cursorSteps; ++i) {
        end += e.cursorCycle[i].passes;
        if (end > blinkCount) return end - 1 - blinkCount;
    }
    return 0;
}

// "Are you sure (y/n) ?" on the status line; true only for y or Y.
bool askSure(Game& game) {
    printRow25(game.screen, 1, "Are you sure (y/n) ?", 40);
    game.waitingScreen = "editor-sure";
    return game.action(actions::yesNo(), game.platform.waitKeyValue()) == Action::Yes;
}

void fillBoard(Game& game) {
    if (!askSure(game)) return;
    EditorState& ed = game.editor;
    Position& p = game.position;
    if (ed.currentItem == Start) return; // one start cell at most: a fill with it is refused
    forgetStart(game);
    for (int c = 1; c <= PlayCols; ++c)
        for (int r = 1; r <= PlayRows; ++r) {
            p.board.set(r, c, ed.currentItem);
            const int x = editorCellX(c), y = editorCellY(r);
            game.screen.fillBox(x, y, x + 11, y + 11, 0);
            drawItemPicture(game, ed.currentItem, x, y);
        }
    p.blockCount = static_cast<std::int16_t>(isBareBlock(ed.currentItem) ? PlayRows * PlayCols : 0);
    p.correctCount = 0;
}

std::optional<ScreenId> leaveEditor(Game& game) {
    if (!askSure(game)) return std::nullopt;
    darkenOnLeaving(game);
    return ScreenId::MainMenu;
}

} // namespace

std::optional<ScreenId> startTestGame(Game& game) {
    Position& p = game.position;
    Screen& s = game.screen;
    if (!startKnown(game)) {
        game.platform.beep();
        return std::nullopt;
    }
    startPosition(p, p.board);
    p.level = 0;
    s.resetView();
    s.clearView();
    drawLevelScreenBars(game.screen, game.edition);
    drawBoardAsRead(game.screen, boardLook(game), p.startBoard);
    game.session.blinkPhase = 1;
    drawStatusLine(game.screen, game.position);
    keepRetryPicture(game.screen, game.edition);
    return ScreenId::Play;
}

namespace {

std::optional<ScreenId> pickItem(Game& game) {
    const EditorState& ed = game.editor;
    const BlockCode item = EditorItemTable[ed.cursorCol - PlayCols][ed.cursorRow];
    switch (item) {
    case TestCommand:
        return startTestGame(game);
    case SlotCommand:
        slotDialog(game);
        return std::nullopt;
    case FillCommand:
        fillBoard(game);
        return std::nullopt;
    case ExitCommand:
        return leaveEditor(game);
    default:
        showItemChange(game, item);
        return std::nullopt;
    }
}

void enterEditor(Game& game) {
    game.screen.resetView();
    game.edition.transitions.darken(game);
    game.editor.fadedIn = false;
    rebuildEditor(game);
}

// Every move of the test game is undone: the board is the one the test began with.
void returnFromTest(Game& game) {
    game.position.board.copyPlayArea(game.position.startBoard);
    game.screen.resetView();
    rebuildEditor(game);
}

} // namespace

void rebuildEditor(Game& game) {
    Screen& s = game.screen;
    Position& p = game.position;
    EditorState& ed = game.editor;
    const Edition& e = game.edition;
    // The four-colour editor leaves its status line to the first pass, and throws away keys
    // typed ahead whenever it is built, a return from a test game included.
    const bool four = e.fourColour();

    s.clearView();
    ed.statusShown = false;
    forgetStart(game);
    p.blockCount = 0;
    p.correctCount = 0;
    p.level = 0;
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c)
            drawEditorCell(game, r, c);
    for (int pos = 1; pos <= PanelPositions; ++pos) {
        const int y = 12 * (pos - 1);
        drawItemPicture(game, EditorItemTable[1][pos], PanelLine1X, y);
        drawItemPicture(game, EditorItemTable[2][pos], PanelLine2X, y);
    }
    s.locateText(20, 38);
    s.printText("Now");
    if (!four) printStatusLine(game);

    ed.cursorCol = 1;
    ed.cursorRow = 1;
    captureUnderCursor(game);
    drawCursorFrame(game, e.frameAttribute);
    drawItemPicture(game, Wall, ItemBoxX, ItemBoxY);
    ed.currentItem = Wall;
    ed.blinkCount = 0;
    ed.cursorColour = e.cursorCycle[0].colour;

    if (four) {
        game.platform.drainKeys();
    } else if (!ed.fadedIn) {
        e.transitions.reveal(game);
        ed.fadedIn = true;
        game.platform.drainKeys();
    }
}

std::optional<ScreenId> editorPass(Game& game) {
    EditorState& ed = game.editor;
    game.waitingScreen = "editor";
    KeyValue key;
    // With everything drawn, the passes before the frame's next colour change nothing: they
    // are waited out in one piece, and counted, unless a key comes first.
    if (ed.statusShown && ed.frameShown == ed.cursorColour) {
        const int quiet = quietPasses(game.edition, ed.blinkCount);
        if (quiet > 0) {
            game.platform.idlePasses(quiet, PassMicros, key, [&] { ++ed.blinkCount; });
            if (!key.empty()) ++ed.blinkCount; // the pass that found the key counts too
        }
    }
    if (key.empty()) {
        // The pass draws first and then waits out its frame, so that the status line given back
        // after a command is shown at once, not a frame later.
        if (!ed.statusShown) {
            printStatusLine(game);
            ed.statusShown = true;
        }
        advanceBlink(game);
        if (ed.frameShown != ed.cursorColour) drawCursorFrame(game, ed.cursorColour);
        game.platform.pass(PassMicros);
        // Read after the drawing, so a player (or a script) waiting for the editor sees the
        // status line that the four-colour rebuild leaves to the first pass.
        key = game.platform.pollKey();
        if (key.empty()) return std::nullopt;
    }
    // A command may change the counts or write over the status line.
    ed.statusShown = false;

    switch (game.action(actions::editor(), key)) {
    case Action::Up:
        moveCursor(game, Direction::Up);
        break;
    case Action::Down:
        moveCursor(game, Direction::Down);
        break;
    case Action::Left:
        moveCursor(game, Direction::Left);
        break;
    case Action::Right:
        moveCursor(game, Direction::Right);
        break;
    case Action::PreviousItem:
        showItemChange(game, prevItem(ed.currentItem));
        break;
    case Action::NextItem:
        showItemChange(game, nextItem(ed.currentItem));
        break;
    case Action::FirstBlock:
        showItemChange(game, Block1);
        break;
    case Action::FirstTarget:
        showItemChange(game, Target1);
        break;
    case Action::Place:
        if (ed.cursorCol > PlayCols) return pickItem(game);
        placeItem(game);
        break;
    default:
        break;
    }
    return std::nullopt;
}

void moveCursor(Game& game, Direction direction) {
    EditorState& ed = game.editor;
    game.screen.putSprite(ed.cursorX(), ed.cursorY(), game.sprites.underCursor, PutRule::PutCopy);
    switch (direction) {
    case Direction::Up:
        if (--ed.cursorRow == 0) ed.cursorRow = PlayRows;
        if (ed.cursorRow == PlayRows && ed.cursorCol > PlayCols) ed.cursorRow = PanelPositions;
        break;
    case Direction::Down:
        if (++ed.cursorRow == PlayRows + 1) ed.cursorRow = 1;
        if (ed.cursorRow == PanelPositions + 1 && ed.cursorCol > PlayCols) ed.cursorRow = 1;
        break;
    case Direction::Left:
        if (--ed.cursorCol == 0) ed.cursorCol = PanelCol2;
        if (ed.cursorCol == PanelCol2 && ed.cursorRow > PanelPositions) ed.cursorCol = PlayCols;
        break;
    case Direction::Right:
        if (++ed.cursorCol == PanelCol2 + 1) ed.cursorCol = 1;
        if (ed.cursorCol == PanelCol1 && ed.cursorRow > PanelPositions) ed.cursorCol = 1;
        break;
    }
    captureUnderCursor(game);
    drawCursorFrame(game, ed.cursorColour);
}

void placeItem(Game& game) {
    EditorState& ed = game.editor;
    Position& p = game.position;
    const int r = ed.cursorRow, c = ed.cursorCol;
    const BlockCode old = p.board.at(r, c);
    const BlockCode item = ed.currentItem;

    if (isBlock(old)) --p.blockCount;
    game.screen.fillBox(ed.cursorX(), ed.cursorY(), ed.cursorX() + 11, ed.cursorY() + 11, 0);
    if (isCorrectBlock(old)) --p.correctCount;

    if (old >= Wall || item == Floor || !isBareBlock(item) || old < 0)
        p.board.set(r, c, item); // a never-written cell takes a block as floor would
    else
        p.board.set(r, c, place(old, kind(item))); // onto a block: PlaceTable leaves Floor
    if (item == Start && startKnown(game)) {
        // The new start cell takes the place of the old one, which becomes floor; a start cell
        // placed on the start cell itself leaves floor there, and the start is forgotten below.
        const int oldRow = p.player.row, oldCol = p.player.col;
        p.board.set(oldRow, oldCol, Floor);
        if (oldRow != r || oldCol != c)
            game.screen.putSprite(editorCellX(oldCol), editorCellY(oldRow), game.sprites.playerA,
                                  PutRule::PutXor);
    }
    drawEditorCell(game, r, c);
    if (old == Start) forgetStart(game);

    captureUnderCursor(game);
    drawCursorFrame(game, ed.cursorColour);
}

void showItemChange(Game& game, BlockCode item) {
    EditorState& ed = game.editor;
    drawItemPicture(game, ed.currentItem, ItemBoxX, ItemBoxY);
    ed.currentItem = item;
    drawItemPicture(game, ed.currentItem, ItemBoxX, ItemBoxY);
}

ScreenId editorScreen(Game& game, bool fromMenu) {
    if (fromMenu)
        enterEditor(game);
    else
        returnFromTest(game);
    for (;;)
        if (std::optional<ScreenId> next = editorPass(game)) return *next;
}

} // namespace quadrillo

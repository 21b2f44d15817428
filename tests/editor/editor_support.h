// The editor on the headless platform: a game in a scratch folder, keys on cue, the screens run
// until the editor is left.
#pragma once

#include "editions/Editions.h"
#include "editions/Screens.h"
#include "editor/Editor.h"
#include "editor/EditorDrawing.h"
#include "play/BoardDrawing.h"
#include "tests/play/play_support.h"

namespace quadrillo::test {

class EditorTest : public PlayTest {
  protected:
    // Runs the screens from `first` (the editor, the test game and back) until the main menu
    // is next (returned) or the script runs out (Editor returned).
    ScreenId runScreens(ScreenId first) {
        ScreenId next = first;
        try {
            while (next != ScreenId::MainMenu) {
                seen.push_back(next);
                next = enterScreen(*game_, next);
            }
            return next;
        } catch (const OutOfCues&) {
            return ScreenId::Editor;
        }
    }
    ScreenId runEditor() { return runScreens(ScreenId::Editor); }

    // For tests that call the editor's routines directly: no keys, no hook.
    Game& makeDirectGame(const Edition& edition) {
        Game& game = makeGame(edition);
        platform_->setIdleHook({});
        return game;
    }

    // Puts the cursor on (row, col) the way the editor does when it arrives there.
    void placeCursor(int row, int col) {
        EditorState& ed = game_->editor;
        game_->screen.putSprite(ed.cursorX(), ed.cursorY(), game_->sprites.underCursor,
                                PutRule::PutCopy);
        ed.cursorRow = static_cast<std::int16_t>(row);
        ed.cursorCol = static_cast<std::int16_t>(col);
        ed.frameShown = -1; // the next pass draws the frame here
        game_->sprites.underCursor = game_->screen.captureSprite(
            ed.cursorX(), ed.cursorY(), ed.cursorX() + 11, ed.cursorY() + 11);
    }

    using Pixels = std::vector<std::uint8_t>;
    // The 12x12 pixels at (x, y) of the draw page, row by row.
    Pixels cellPixels(int x, int y) const {
        Pixels p;
        for (int dy = 0; dy < 12; ++dy)
            for (int dx = 0; dx < 12; ++dx)
                p.push_back(static_cast<std::uint8_t>(game_->screen.readPixel(x + dx, y + dy)));
        return p;
    }
    Pixels editorCell(int row, int col) const {
        return cellPixels(editorCellX(col), editorCellY(row));
    }
    // What a 12x12 sprite looks like put with XOR on a cleared cell.
    static Pixels onBlack(const Sprite& sprite) { return sprite.pixels; }
    static Pixels blank() { return Pixels(144, 0); }

    std::string statusLine() const { return textAt(game_->screen, 25, 1, 40); }

    // Keys that walk the cursor from the top-left cell to a panel cell (line 1 or 2, row 1-11).
    void keysToPanel(int line, int row) {
        for (int i = 1; i < row; ++i)
            keys({keys::Down});
        keys({keys::Left});
        if (line == 1) keys({keys::Left});
    }
};

} // namespace quadrillo::test

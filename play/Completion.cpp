// A solved level: the completion tune with its flashes, then the next level (or the editor).
#include "play/Completion.h"

#include "core/Counting.h"
#include "game/LevelScreen.h"
#include "play/LevelStart.h"
#include "presentation/Tunes.h"

namespace quadrillo {

namespace {

// The four-colour edition plays its levels in a row, and the last one leads nowhere: a player
// who solved them all gets a word of thanks, on the intro's screen, before the main menu.
void showGameFinished(Game& game) {
    Screen& s = game.screen;
    darkenOnArrival(game);
    s.resetView();
    s.clearView();
    drawLevelScreenBars(game.screen, game.edition);
    s.setTextColour(IntroTextColour);
    game.platform.drainKeys();
    // The two paragraphs start where the intro's password line does; the rest is centred.
    // clang-format off
    const struct { int row, col; const char* text; } lines[] = {
        {2, 0, "*** Congratulations !! ***"},
        {6, 5, "You have solved all 100 levels,"},
        {7, 5, "and every block stands where it"},
        {8, 5, "belongs."},
        {12, 5, "Build new puzzles of your own"},
        {13, 5, "with Construction, or begin"},
        {14, 5, "again from the very first."},
        {17, 0, "Well done !!"},
        {21, 0, "(press any key...)"},
    };
    // clang-format on
    for (const auto& line : lines) {
        if (line.col > 0) {
            s.locateText(line.row, line.col);
            s.printText(line.text);
        } else {
            printCentred(s, line.row, line.text);
        }
    }
    waitOnTextScreen(game, "game-finished");
}

} // namespace

ScreenId completeLevel(Game& game) {
    Position& p = game.position;
    const auto& tune = completionTune();
    const Edition& e = game.edition;

    game.music.playMusic(tune[0]);
    if (p.level == 0) return ScreenId::EditorReturn;

    // Strings 1-5, each followed by the edition's effect.
    for (int n = 1; n <= 5; ++n) {
        game.music.playMusic(tune[n]);
        e.completionEffect(game, n);
    }
    game.screen.setPalette(0, 0);
    e.transitions.darken(game);

    const std::int16_t next = levelAfterSolved(p.level, e.rules());
    p.board.copyPlayArea(p.startBoard);
    if (next < 0) {
        p.level = 0;
        showGameFinished(game);
        return ScreenId::MainMenu;
    }
    p.level = next;
    return ScreenId::LevelStart;
}

} // namespace quadrillo

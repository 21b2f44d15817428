// A solved level: the completion tune with its flashes, then the next level (or the editor).
#include "play/Completion.h"

#include "core/Counting.h"
#include "presentation/PaletteEffects.h"
#include "presentation/Tunes.h"

#include <initializer_list>

namespace quadrillo {

namespace {

void flashes(Game& game, std::initializer_list<int> colours) {
    flashGroup(game.platform, game.palette, colours);
}

} // namespace

ScreenId completeLevel(Game& game) {
    Position& p = game.position;
    const auto& tune = completionTune();
    const bool four = game.edition.fourColour;

    game.music.playMusic(tune[0]);
    if (p.level == 0) return ScreenId::EditorReturn;

    game.music.playMusic(tune[1]);
    if (four) backgroundRun(game.platform, game.palette); else flashes(game, {4, 12, 4});
    game.music.playMusic(tune[2]);
    if (four) backgroundRun(game.platform, game.palette); else flashes(game, {0, 2, 10, 2});
    game.music.playMusic(tune[3]);
    if (four) backgroundRun(game.platform, game.palette); else flashes(game, {0, 3, 11, 3});
    game.music.playMusic(tune[4]);
    game.music.playMusic(tune[5]);
    if (four) backgroundRun(game.platform, game.palette);
    game.screen.setPalette(0, 0);
    if (four)
        wipeScreen(game.platform);
    else
        fadeOut(game.platform, game.palette);

    const std::int16_t next = levelAfterSolved(p.level, game.edition.rules);
    p.board.copyPlayArea(p.startBoard);
    if (next < 0) {
        p.level = 0;
        return ScreenId::MainMenu;
    }
    p.level = next;
    return ScreenId::LevelStart;
}

} // namespace quadrillo

// A solved level: the completion tune with its flashes, then the next level (or the editor).
#include "play/Completion.h"

#include "core/Counting.h"
#include "presentation/Tunes.h"

namespace quadrillo {

ScreenId completeLevel(Game& game) {
    Position& p = game.position;
    const auto& tune = completionTune();
    const Edition& e = game.edition;

    game.music.playMusic(tune[0]);
    if (p.level == 0) return ScreenId::EditorReturn;

    // Strings 1-5, each followed by the edition's effect.
    for (int n = 1; n <= 5; ++n) {
        game.music.playMusic(tune[static_cast<std::size_t>(n)]);
        e.completionEffect(game, n);
    }
    game.screen.setPalette(0, 0);
    e.transitions.darken(game);

    const std::int16_t next = levelAfterSolved(p.level, e.rules());
    p.board.copyPlayArea(p.startBoard);
    if (next < 0) {
        p.level = 0;
        return ScreenId::MainMenu;
    }
    p.level = next;
    return ScreenId::LevelStart;
}

} // namespace quadrillo

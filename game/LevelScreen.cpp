// The level screens' frame and the picture kept for Retry.
#include "game/LevelScreen.h"

namespace quadrillo {

void drawLevelScreenBars(Screen& screen, const Edition& edition) {
    // Only the first sideBarCount of the four entries are drawn, each as a box from the top row to
    // the bottom one.
    for (int i = 0; i < edition.sideBarCount; ++i) {
        const SideBar& bar = edition.sideBars[i];
        screen.fillBox(bar.x1, 0, bar.x2, ScreenHeight - 1, bar.attribute);
    }
}

void clearIntroBox(Screen& screen) {
    screen.fillBox(IntroBoxLeft, 0, IntroBoxRight, IntroBoxBottom, 0);
}

// Does nothing in an edition whose keepsRetryPicture is false.
void keepRetryPicture(Screen& screen, const Edition& edition) {
    if (edition.keepsRetryPicture) screen.copyPage(0, 1);
}

ScreenId enterLevel(Game& game, int level) {
    // Stored one below the level wanted: level 1 stores 0.
    game.position.level = static_cast<std::int16_t>(level - 1);
    return ScreenId::LevelStart;
}

} // namespace quadrillo

// Stand-ins for the menu screens until they are built; each goes when its screen arrives.
#include "menu/LevelSelect.h"
#include "menu/MainMenu.h"
#include "menu/Title.h"

namespace quadrillo {

ScreenId runTitle(Game& game) {
    game.screen.setMode(game.edition.mode);
    return ScreenId::ChooseLevel;
}
ScreenId mainMenuScreen(Game&) { return ScreenId::Exit; }
ScreenId chooseLevel(Game& game) {
    game.position.level = 0;
    return ScreenId::LevelStart;
}

} // namespace quadrillo

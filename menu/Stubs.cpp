// Stand-ins for the screens that are not built yet; each is removed when its screen arrives.
#include "editor/Editor.h"
#include "menu/LevelSelect.h"
#include "menu/MainMenu.h"
#include "menu/Title.h"
#include "play/Completion.h"
#include "play/LevelStart.h"
#include "play/PlayLoop.h"

namespace quadrillo {

ScreenId runTitle(Game& game) {
    game.screen.setMode(game.edition.mode);
    return ScreenId::MainMenu;
}
ScreenId mainMenuScreen(Game&) { return ScreenId::Exit; }
ScreenId chooseLevel(Game&) { return ScreenId::Exit; }
ScreenId startLevel(Game&) { return ScreenId::Exit; }
ScreenId restoreSavedPosition(Game&) { return ScreenId::Exit; }
ScreenId playLoop(Game&) { return ScreenId::Exit; }
ScreenId completeLevel(Game&) { return ScreenId::Exit; }
ScreenId editorScreen(Game&, bool) { return ScreenId::MainMenu; }

} // namespace quadrillo

// Which function runs each screen of the game.
#include "editions/Screens.h"

#include "editor/Editor.h"
#include "menu/LevelSelect.h"
#include "menu/MainMenu.h"
#include "menu/Title.h"
#include "play/Completion.h"
#include "play/LevelStart.h"
#include "play/PlayLoop.h"

namespace quadrillo {

// Each screen's function returns only when its screen ends, handing back the next ScreenId, so
// runGame's loop calls the next one and the stack stays flat.
ScreenId enterScreen(Game& game, ScreenId screen) {
    switch (screen) {
    case ScreenId::Title:
        return runTitle(game);
    case ScreenId::MainMenu:
        return mainMenuScreen(game);
    case ScreenId::ChooseLevel:
        return chooseLevel(game);
    case ScreenId::LevelStart:
        return startLevel(game);
    case ScreenId::RestoreSaved:
        return restoreSavedPosition(game);
    case ScreenId::Play:
        return playLoop(game);
    case ScreenId::Complete:
        return completeLevel(game);
    case ScreenId::Editor:
        // Editor and EditorReturn share one function; the flag picks a fresh entry from the menu
        // or a return from a test game.
        return editorScreen(game, true);
    case ScreenId::EditorReturn:
        return editorScreen(game, false);
    case ScreenId::Exit:
        break;
    }
    // Exit, and any value outside the listed cases, ends the run.
    return ScreenId::Exit;
}

} // namespace quadrillo

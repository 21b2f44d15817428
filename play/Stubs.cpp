// Stand-ins for the play screens until they are built; each goes when its screen arrives.
#include "play/Completion.h"
#include "play/LevelStart.h"
#include "play/PlayLoop.h"

namespace quadrillo {

ScreenId startLevel(Game&) { return ScreenId::MainMenu; }
ScreenId restoreSavedPosition(Game&) { return ScreenId::MainMenu; }
ScreenId playLoop(Game&) { return ScreenId::MainMenu; }
ScreenId completeLevel(Game&) { return ScreenId::MainMenu; }

} // namespace quadrillo

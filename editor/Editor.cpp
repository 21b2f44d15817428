// The construction editor is not built yet: choosing it, or ending a test game, leads back to
// the main menu.
#include "editor/Editor.h"

namespace quadrillo {

ScreenId editorScreen(Game&, bool) { return ScreenId::MainMenu; }

} // namespace quadrillo

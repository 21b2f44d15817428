// The dialogs of the menu's right-hand frame: the named level files and the quit question.
#pragma once

#include "game/Game.h"

namespace quadrillo {

// "S)ave levels": writes the Board to a named file; returns to the main menu in every case.
void saveLevelFile(Game& game);
// "L)oad levels": reads the Board from a named file; returns to the main menu in every case.
void loadLevelFile(Game& game);
// "Q)uit to dos": false on N (back to the menu); true after the farewell has been printed in
// the text mode, with the exit status set.
bool quitDialog(Game& game);

} // namespace quadrillo

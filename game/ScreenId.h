// The screens of the game, as the trampoline in runGame enters them.
#pragma once

namespace quadrillo {

// Every screen function returns the next screen to enter; none returns to its caller.
enum class ScreenId {
    Title,        // runTitle: start-up, ends in the main menu
    MainMenu,     // drawMenuScreen then mainMenu
    ChooseLevel,  // the password screen
    LevelStart,   // startLevel (Level is one less than the level wanted)
    RestoreSaved, // restoreSavedPosition for a saved game of the level on the screen
    Play,         // playLoop
    Complete,     // completeLevel
    Editor,       // the construction editor, entered from the main menu
    EditorReturn, // back into the editor after a test game
    Exit,         // the farewell has been shown; the program ends with Game::exitStatus
};

} // namespace quadrillo

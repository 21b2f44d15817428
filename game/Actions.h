// The screens' commands by name, the small tables that give each screen its keys, and the keys
// a player adds of their own.
#pragma once

#include "device/Keys.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quadrillo {

enum class Action : std::uint8_t {
    None,
    Up,
    Down,
    Left,
    Right,
    Undo,
    Retry,
    RetryAll,
    Save,
    Load,
    Quit,
    Confirm,
    Cancel,
    Yes,
    No,
    Place,
    PreviousItem,
    NextItem,
    FirstBlock,
    FirstTarget,
    Begin,
    Construct,
};

struct KeyAction {
    KeyValue key;
    Action action;
};

// One screen's keys: the keyboard's and the pad's, each with the action it gives there.
using ActionTable = std::vector<KeyAction>;

// The keys a player gave actions of their own (the keys file). Such a key gives its action on
// every screen that has the action, before the screen's own use of the key; where the screen
// has no such action the key keeps its own meaning. Text entry reads no actions at all.
class OwnKeys {
  public:
    // False (and nothing changes) when the key has an action already.
    bool add(const KeyValue& key, Action action);
    bool empty() const { return keys_.empty(); }
    const std::vector<KeyAction>& keys() const { return keys_; }

  private:
    std::vector<KeyAction> keys_;
};

// The action `key` gives on the screen whose table this is, or Action::None.
Action actionFor(const ActionTable& table, const KeyValue& key, const OwnKeys& own);
// Where letters are typed, only the screen's own keys count.
inline const OwnKeys NoOwnKeys{};

// The keys file: one key and one action a line ("w up"), blank lines and lines beginning with
// '#' ignored. Every line that cannot be used is left out, with a message that names it; the
// good lines count.
std::vector<std::string> readOwnKeys(std::string_view text, OwnKeys& own);

// What the keys file accepts, for --help.
std::string ownKeysHelp();

// Each screen's table.
namespace actions {
const ActionTable& play();
const ActionTable& yesNo(); // a question of the play loop or the editor: yes, anything else no
const ActionTable& menu();
const ActionTable& menuQuestion(); // the main menu's quit question: Y or N, nothing else
const ActionTable& diskError();    // Retry or Abort
const ActionTable& editor();
const ActionTable& slotChoice(); // the editor's "Save or load (s/l) ?"
const ActionTable& giveUp();     // Esc in a question that otherwise takes letters or digits
} // namespace actions

} // namespace quadrillo

// The screens' commands by name, the small tables that give each screen its keys, and the keys
// a player adds of their own.
#include "game/Actions.h"

#include <algorithm>
#include <array>

namespace quadrillo {

namespace {

// Pairs a command word of the keys file with its Action. ActionNames is searched in this order and
// listed in this order by actionList, so the help text shows the words as they stand here.
struct Named {
    const char* name;
    Action action;
};

// clang-format off
const std::array<Named, 21> ActionNames = {{
    {"up", Action::Up},           {"down", Action::Down},                {"left", Action::Left},
    {"right", Action::Right},     {"undo", Action::Undo},                {"retry", Action::Retry},
    {"retry-all", Action::RetryAll}, {"save", Action::Save},             {"load", Action::Load},
    {"quit", Action::Quit},       {"confirm", Action::Confirm},          {"cancel", Action::Cancel},
    {"yes", Action::Yes},         {"no", Action::No},                    {"place", Action::Place},
    {"previous-item", Action::PreviousItem}, {"next-item", Action::NextItem},
    {"first-block", Action::FirstBlock},     {"first-target", Action::FirstTarget},
    {"begin", Action::Begin},     {"construct", Action::Construct},
}};
// clang-format on

struct NamedKey {
    std::string name;
    KeyValue key;
};

// Built once, on the first call, and shared by keyFromName and keyList. The sixteen named keys
// come first and f1 to f12 are appended after them, so the listed names end with "delete f1 f2 ...
// f12".
const std::vector<NamedKey>& keyNames() {
    static const std::vector<NamedKey> names = [] {
        std::vector<NamedKey> n = {
            {"space", keys::Space},
            {"tab", keys::Tab},
            {"shift-tab", keys::ShiftTab},
            {"enter", keys::Enter},
            {"backspace", keys::Backspace},
            {"esc", keys::Esc},
            {"up", keys::Up},
            {"down", keys::Down},
            {"left", keys::Left},
            {"right", keys::Right},
            {"home", keys::Home},
            {"end", keys::End},
            {"pageup", keys::PageUp},
            {"pagedown", keys::PageDown},
            {"insert", KeyValue("\0R", 2)},
            {"delete", KeyValue("\0S", 2)},
        };
        // The function keys' scan characters: F1-F10 59-68, F11 and F12 133 and 134.
        for (int f = 1; f <= 12; ++f)
            n.push_back({"f" + std::to_string(f),
                         KeyValue{'\0', static_cast<char>(f <= 10 ? 58 + f : 122 + f)}});
        return n;
    }();
    return names;
}

// Only A-Z are folded and every other byte passes through unchanged, so names match without regard
// to ASCII case.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A single printable character stands for itself, case and all; longer words are key names.
bool keyFromName(std::string_view word, KeyValue& key) {
    // The range leaves out the space, control characters and byte 127. A one-character word is
    // taken as it is, without lowering, so "w" and "W" give different keys and neither is looked
    // up among the names.
    if (word.size() == 1 && word[0] > ' ' && word[0] < 127) {
        key = KeyValue(word);
        return true;
    }
    // Longer words are lowered first, so "Space", "F1" and "PAGEUP" match the names "space", "f1"
    // and "pageup".
    const std::string name = lower(word);
    for (const NamedKey& k : keyNames())
        if (name == k.name) {
            key = k.key;
            return true;
        }
    return false;
}

// The same case-folding lookup over ActionNames: "Retry-All" finds RetryAll. When no name matches,
// action is left untouched and the result is false.
bool actionFromName(std::string_view word, Action& action) {
    const std::string name = lower(word);
    for (const Named& a : ActionNames)
        if (name == a.name) {
            action = a.action;
            return true;
        }
    return false;
}

// Splits on spaces and tabs only: "  w\tup " gives "w" and "up", and a blank or all-blank line
// gives no words.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        // The check skips the empty word that blanks at the end of the line would otherwise add.
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Joins the names with single spaces and no leading space, because the first name goes onto the
// empty string. The list is used in error messages and, through wrapped, in the help.
std::string actionList() {
    std::string list;
    for (const Named& a : ActionNames)
        list += std::string(list.empty() ? "" : " ") + a.name;
    return list;
}

// The same joining over keyNames; the one-character form is not in this list, so ownKeysHelp adds
// it in front.
std::string keyList() {
    std::string list;
    for (const NamedKey& k : keyNames())
        list += std::string(list.empty() ? "" : " ") + k.name;
    return list;
}

// Lets actionFor tell whether a screen has an action at all, whichever key gives it there.
bool tableHas(const ActionTable& table, Action action) {
    return std::any_of(table.begin(), table.end(),
                       [action](const KeyAction& k) { return k.action == action; });
}

} // namespace

// Keys are compared on their own, so a second line for the same key is refused even when it names
// the same action, and the earliest line stays in force.
bool OwnKeys::add(const KeyValue& key, Action action) {
    for (const KeyAction& k : keys_)
        if (k.key == key) return false;
    keys_.push_back({key, action});
    return true;
}

Action actionFor(const ActionTable& table, const KeyValue& key, const OwnKeys& own) {
    // An empty key gives no action, before either list is searched.
    if (key.empty()) return Action::None;
    // A player's key wins only where the screen has its action. With "s up", s gives Up in play,
    // but on the menu, which has no Up, this loop passes over it and the table's s still gives
    // Save.
    for (const KeyAction& k : own.keys())
        if (k.key == key && tableHas(table, k.action)) return k.action;
    for (const KeyAction& k : table)
        if (k.key == key) return k.action;
    return Action::None;
}

std::vector<std::string> readOwnKeys(std::string_view text, OwnKeys& own) {
    std::vector<std::string> errors;
    int number = 0;
    // Each pass takes one line off the front of text. The last line need not end with a newline,
    // and a final newline leaves text empty, so it adds no extra line.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++number;
        // Drops the carriage return of a CRLF line, so the last word reads "up" and not "up\r".
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> w = words(line);
        // Only the first character of the first word is checked, so "  # note" and "#note" are
        // both comments. A '#' later in a line is not special and only makes the line more than
        // two words.
        if (w.empty() || w[0][0] == '#') continue;
        // Every line is counted from 1, blank and comment lines too, so the numbers match the
        // file.
        const std::string where = "line " + std::to_string(number) + ": ";
        KeyValue key;
        Action action = Action::None;
        // The checks run in this order and each bad line gets exactly one message. Only a line
        // that passes all of them reaches own.add and changes own.
        if (w.size() != 2) {
            errors.push_back(where + "\"" + std::string(line) +
                             "\" is not a key and an action (for example \"w up\")");
        } else if (!keyFromName(w[0], key)) {
            errors.push_back(where + "no key is called \"" + std::string(w[0]) +
                             "\"; a key is one character or one of: " + keyList());
        } else if (!actionFromName(w[1], action)) {
            errors.push_back(where + "no action is called \"" + std::string(w[1]) +
                             "\"; the actions are: " + actionList());
        } else if (!own.add(key, action)) {
            errors.push_back(where + "the key \"" + std::string(w[0]) +
                             "\" has an action already, on an earlier line");
        }
    }
    return errors;
}

namespace {

// `list` after `lead`, wrapped at 79 columns with the lines after the first indented as far.
std::string wrapped(const std::string& lead, const std::string& list) {
    // column counts the characters on the current output line. It starts at the lead's width, so
    // the first word always goes on the lead's line, however long it is.
    std::string out = lead;
    std::size_t column = lead.size();
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t end = list.find(' ', start);
        if (end == std::string::npos) end = list.size();
        const std::string word = list.substr(start, end - start);
        // Wraps when the space and the word would pass column 79. With the 11-character lead, at
        // column 75 the word "pagedown" would reach 84, so it starts a new line indented by 11
        // spaces.
        if (column > lead.size() && column + 1 + word.size() > 79) {
            out += "\n" + std::string(lead.size(), ' ');
            column = lead.size();
        } else if (column > lead.size()) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        // Steps over the space. After the last word, end is list.size(), so start passes the end
        // and the loop stops.
        start = end + 1;
    }
    return out + "\n";
}

} // namespace

std::string ownKeysHelp() {
    return "Each line of the keys file gives a key of your own to an action, as \"w up\"\n"
           "(a letter stands for that letter only, \"W\" for the capital); lines beginning with\n"
           "'#' are comments. Such a key works wherever the game has the action, and not while\n"
           "letters are typed (passwords, slot letters, file names).\n" +
           wrapped("  keys:    ", "one character, or " + keyList()) +
           wrapped("  actions: ", actionList());
}

namespace actions {

// Each table is built on its first call and kept. Letters appear in both cases because a
// one-character key matches its own case only.
const ActionTable& play() {
    static const ActionTable table = {
        {keys::Up, Action::Up},
        {keys::Down, Action::Down},
        {keys::Left, Action::Left},
        {keys::Right, Action::Right},
        {keys::Space, Action::Undo},
        {keys::PadX, Action::Undo},
        {keys::Tab, Action::Retry},
        {keys::PadY, Action::Retry},
        {keys::ShiftTab, Action::RetryAll},
        {keys::PadBack, Action::RetryAll},
        {keys::Esc, Action::Quit},
        {keys::PadB, Action::Quit},
        {"s", Action::Save},
        {"S", Action::Save},
        {keys::PadLeftShoulder, Action::Save},
        {"l", Action::Load},
        {"L", Action::Load},
        {keys::PadRightShoulder, Action::Load},
    };
    return table;
}

const ActionTable& yesNo() {
    static const ActionTable table = {
        {"y", Action::Yes},
        {"Y", Action::Yes},
        {keys::PadA, Action::Yes},
        {keys::PadB, Action::No},
    };
    return table;
}

// Most commands have both a keyboard letter and a pad button. s, l, PadLeftShoulder and
// PadRightShoulder give Save and Load, as they do in play.
const ActionTable& menu() {
    static const ActionTable table = {
        {"b", Action::Begin},
        {"B", Action::Begin},
        {keys::PadA, Action::Begin},
        {keys::PadStart, Action::Begin},
        {"c", Action::Construct},
        {"C", Action::Construct},
        {keys::PadX, Action::Construct},
        {"s", Action::Save},
        {"S", Action::Save},
        {keys::PadLeftShoulder, Action::Save},
        {"l", Action::Load},
        {"L", Action::Load},
        {keys::PadRightShoulder, Action::Load},
        {"q", Action::Quit},
        {"Q", Action::Quit},
        {keys::PadB, Action::Quit},
    };
    return table;
}

const ActionTable& menuQuestion() {
    static const ActionTable table = {
        {"y", Action::Yes}, {"Y", Action::Yes}, {keys::PadA, Action::Yes},
        {"n", Action::No},  {"N", Action::No},  {keys::PadB, Action::No},
    };
    return table;
}

const ActionTable& diskError() {
    static const ActionTable table = {
        {keys::Enter, Action::Confirm},
        {keys::PadA, Action::Confirm},
        {keys::Esc, Action::Cancel},
        {keys::PadB, Action::Cancel},
    };
    return table;
}

const ActionTable& editor() {
    static const ActionTable table = {
        {keys::Up, Action::Up},
        {keys::Down, Action::Down},
        {keys::Left, Action::Left},
        {keys::Right, Action::Right},
        {keys::PageUp, Action::PreviousItem},
        {keys::PadLeftShoulder, Action::PreviousItem},
        {keys::PageDown, Action::NextItem},
        {keys::PadRightShoulder, Action::NextItem},
        {keys::Home, Action::FirstBlock},
        {keys::PadX, Action::FirstBlock},
        {keys::End, Action::FirstTarget},
        {keys::PadY, Action::FirstTarget},
        {keys::Space, Action::Place},
        {keys::PadA, Action::Place},
    };
    return table;
}

const ActionTable& slotChoice() {
    static const ActionTable table = {
        {"s", Action::Save},
        {"S", Action::Save},
        {keys::PadLeftShoulder, Action::Save},
        {"l", Action::Load},
        {"L", Action::Load},
        {keys::PadRightShoulder, Action::Load},
        {keys::Esc, Action::Cancel},
        {keys::PadB, Action::Cancel},
    };
    return table;
}

// Only Esc is listed, so any other key gives Action::None here, unless it is a player's key bound
// to Cancel.
const ActionTable& giveUp() {
    static const ActionTable table = {
        {keys::Esc, Action::Cancel},
    };
    return table;
}

} // namespace actions

} // namespace quadrillo

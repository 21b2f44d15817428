// Key values: empty, one character, or character 0 followed by a scan character.
#pragma once

#include <string>

namespace quadrillo {

using KeyValue = std::string;

namespace keys {
inline const KeyValue None{};
inline const KeyValue Up{"\0H", 2};
inline const KeyValue Down{"\0P", 2};
inline const KeyValue Left{"\0K", 2};
inline const KeyValue Right{"\0M", 2};
inline const KeyValue PageUp{"\0I", 2};
inline const KeyValue PageDown{"\0Q", 2};
inline const KeyValue Home{"\0G", 2};
inline const KeyValue End{"\0O", 2};
inline const KeyValue ShiftTab{"\0\x0f", 2};
inline const KeyValue Tab{"\x09"};
inline const KeyValue Enter{"\x0d"};
inline const KeyValue Backspace{"\x08"};
inline const KeyValue Esc{"\x1b"};
inline const KeyValue Space{" "};
} // namespace keys

} // namespace quadrillo

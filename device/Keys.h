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
// A pad's buttons (outside text entry): character 0 and a scan character no keyboard key has,
// so every screen that does not take them sees "any key" or nothing at all.
inline const KeyValue PadA{"\0\xe0", 2};
inline const KeyValue PadB{"\0\xe1", 2};
inline const KeyValue PadX{"\0\xe2", 2};
inline const KeyValue PadY{"\0\xe3", 2};
inline const KeyValue PadBack{"\0\xe4", 2};
inline const KeyValue PadStart{"\0\xe5", 2};
inline const KeyValue PadLeftShoulder{"\0\xe6", 2};
inline const KeyValue PadRightShoulder{"\0\xe7", 2};
} // namespace keys

} // namespace quadrillo

// A message for the player in a box of its own, for failures before or outside the window.
#pragma once

#include <cstddef>
#include <string>

namespace quadrillo {

// Shows `message` in a box with an OK button and waits until it is closed. Returns false at
// once when it cannot be shown (no display); the caller has printed the message already.
bool showMessageBox(const char* title, const std::string& message);

// The box shows each line as it is, however long: the message broken between words into
// lines of at most `width` characters (a longer word keeps a line of its own).
std::string wrapForBox(const std::string& message, std::size_t width = 64);

} // namespace quadrillo

// The menu tune and the completion tune, as music macro strings.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quadrillo {

// MenuTune: strings 0-146 (string 0 empty, string 146 never played).
const std::vector<std::string>& menuTune();
// CompletionTune: the six strings of the completion sequence, in the order they are played.
const std::array<std::string_view, 6>& completionTune();

} // namespace quadrillo

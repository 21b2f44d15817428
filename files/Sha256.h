// SHA-256 of a byte string, for telling shipped data files from the player's own.
#pragma once

#include <string>
#include <string_view>

namespace quadrillo {

// The digest as 64 lower-case hexadecimal digits, as sha256sum prints it.
std::string sha256Hex(std::string_view bytes);

} // namespace quadrillo

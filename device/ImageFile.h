// Reading a stored image file: a 7-byte header (marker, two ignored words, data length) and data.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quadrillo {

// The data bytes of the image file; or nothing, with `error` saying why ("File not found: NAME"
// for a missing file, a short or unreadable file named as such).
std::optional<std::vector<std::uint8_t>> tryLoadImageFile(const std::string& name,
                                                          std::string& error);

// The data bytes of the image file. The game cannot go on without them: a missing, short or
// unreadable file stops the program with a message that names the file.
std::vector<std::uint8_t> loadImageFile(const std::string& name);

} // namespace quadrillo

// SHA-256 of a byte string, for telling shipped data files from the player's own.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quadrillo {

// A digest fed piece by piece, so a file is hashed as it is read and never held whole.
class Sha256 {
  public:
    void update(std::string_view bytes);
    // The digest of everything fed so far, as 64 lower-case hexadecimal digits.
    std::string hex() const;

  private:
    std::array<std::uint32_t, 8> state_ = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                           0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::array<unsigned char, 64> pending_{};
    std::size_t pendingSize_ = 0;
    std::uint64_t length_ = 0;
};

// The digest as 64 lower-case hexadecimal digits, as sha256sum prints it.
std::string sha256Hex(std::string_view bytes);

} // namespace quadrillo

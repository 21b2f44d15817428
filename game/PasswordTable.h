// The level passwords: eight lower-case letters each, entry i opening level i.
#pragma once

#include <array>
#include <string_view>

namespace quadrillo {

// PasswordTable, indexed by level 1-100 (entry 0 is empty).
const std::array<const char*, 101>& passwordTable();
// The level whose password the entry is (exact, lower case, full length), or 0 when none.
int levelForPassword(std::string_view entry);

} // namespace quadrillo

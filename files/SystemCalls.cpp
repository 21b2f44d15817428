// The names Windows refuses, told apart on every system so that the rule can be tested anywhere.
#include "files/SystemCalls.h"

#include <array>

namespace quadrillo {

namespace {

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

bool isReservedWindowsName(std::string_view name) {
    if (name.empty()) return true;
    for (char c : name)
        if (static_cast<unsigned char>(c) < 32 ||
            std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos)
            return true;
    // A device name stays one with an extension and with blanks before it.
    std::string_view stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ')
        stem.remove_suffix(1);
    std::string device;
    for (char c : stem)
        device += upper(c);
    static constexpr std::array<std::string_view, 6> Devices = {"CON", "PRN",    "AUX",
                                                                "NUL", "CONIN$", "CONOUT$"};
    for (std::string_view d : Devices)
        if (device == d) return true;
    return device.size() == 4 && (device.starts_with("COM") || device.starts_with("LPT")) &&
           device[3] >= '1' && device[3] <= '9';
}

} // namespace quadrillo

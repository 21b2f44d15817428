// Cutting a text file's contents into lines, whether they end in CR LF or LF alone.
#pragma once

#include <string_view>
#include <vector>

namespace quadrillo {

// Lines ended by LF, with a CR before it taken off. A last piece without a line end is a line
// too, unless it is empty.
inline std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

} // namespace quadrillo

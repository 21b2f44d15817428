// The tools' command-line options: "--name value" read into numbers and strings, checked.
#pragma once

#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace quadrillo {

// Reads the option at args[i]: each call answers whether args[i] is that option, and on a
// missing or bad value says so on standard error and clears `ok`. A value read moves `i` on.
struct OptionReader {
    const std::vector<std::string>& args;
    std::size_t i;
    bool ok = true;

    bool number(const char* name, double& out, double lo, double hi) {
        if (args[i] != name) return false;
        if (i + 1 >= args.size()) return fail(std::string(name) + " needs a value");
        const std::string& v = args[++i];
        char* end = nullptr;
        const double x = std::strtod(v.c_str(), &end);
        if (v.empty() || *end != '\0' || !(x >= lo && x <= hi))
            return fail("'" + v + "' is not a value for " + name);
        out = x;
        return true;
    }
    bool whole(const char* name, int& out, int lo, int hi) {
        double x = out;
        if (!number(name, x, lo, hi)) return false;
        if (ok && x != static_cast<int>(x)) return fail("'" + args[i] + "' is not a whole number");
        out = static_cast<int>(x);
        return true;
    }
    bool text(const char* name, std::string& out, std::string_view allowed) {
        if (args[i] != name) return false;
        if (i + 1 >= args.size()) return fail(std::string(name) + " needs a value");
        const std::string& v = args[++i];
        for (char ch : v)
            if (allowed.find(ch) == std::string_view::npos)
                return fail("'" + v + "' for " + name + " may hold only " + std::string(allowed));
        out = v;
        return true;
    }
    bool fail(const std::string& message) {
        std::cerr << message << "\n";
        ok = false;
        return true;
    }
};

} // namespace quadrillo

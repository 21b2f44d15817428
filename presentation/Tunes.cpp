// Builds the menu tune from its data items, and holds the completion tune.
#include "presentation/Tunes.h"

#include "presentation/TuneData.h"

#include <cstddef>

namespace quadrillo {

namespace {

// The items are joined four at a time: item n (counting from 4) goes to string n div 4, so
// string 0 stays empty and strings 1, 2, ... take items 1-4, 5-8, ... up to the end mark.
std::vector<std::string> buildMenuTune() {
    std::vector<std::string> tune(1);
    std::size_t count = 4;
    for (std::string_view item : MenuTuneData) {
        if (item == "*") break;
        const std::size_t string = count / 4;
        if (tune.size() <= string) tune.resize(string + 1);
        tune[string] += item;
        ++count;
    }
    return tune;
}

} // namespace

const std::vector<std::string>& menuTune() {
    static const std::vector<std::string> tune = buildMenuTune();
    return tune;
}

const std::array<std::string_view, 6>& completionTune() {
    static constexpr std::array<std::string_view, 6> tune = {
        "MBT150O4L32ML",
        "<GEAF+BG>C<A>D<BBG>D<BBG>C<AAF+",
        ">C<AAF+BGGEBGGEGEAF+BG>C<A>D<",
        "BBG>C<AAF+BGGEAF+F+DMLL64G>G>G>G",
        "<<<G>G>G>G<<<G>G>G>G<<<G>G>G>G<<",
        "<G>G<G>G<G>G<G>G<G>G<G>G<G>G<G>G",
    };
    return tune;
}

} // namespace quadrillo

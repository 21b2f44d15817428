// quadrillo-artpack: packs the menu artwork's text source into the edition's stored image file.
#include "presentation/TitleImages.h"
#include "tools/artpack/ArtPack.h"
#include "tools/options/OutputFile.h"

#include <cstdio>
#include <string>

namespace {

int usage() {
    std::fputs("usage: quadrillo-artpack --edition 16|4 SOURCE IMAGEFILE [--render PNG]\n"
               "  packs the tile and the title picture of SOURCE into IMAGEFILE (EGATITLE. or\n"
               "  CGATITLE.); --render also draws the menu backdrop they make, for review\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    using namespace quadrillo;
    std::string edition, render;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option consumes the following argument as its value only when one exists; a trailing
        // "--edition" or "--render" falls through to usage because it starts with '-', and a
        // repeated option keeps its last value.
        if ((arg == "--edition" || arg == "--render") && i + 1 < argc)
            (arg == "--edition" ? edition : render) = argv[++i];
        else if (!arg.empty() && arg[0] != '-')
            paths.push_back(arg);
        else
            return usage();
    }
    // Exactly two positional paths are required: the source first, the image file second.
    if ((edition != "16" && edition != "4") || paths.size() != 2) return usage();
    const ColourMode mode = edition == "16" ? ColourMode::Colour16 : ColourMode::Colour4;

    std::string error;
    ArtSource art;
    std::vector<std::uint8_t> file;
    // Short-circuiting means packing is skipped when reading fails, so `error` holds the message
    // from whichever step failed first.
    if (!readArtSource(paths[0], mode, art, error) || !packTitleImageFile(art, mode, file, error)) {
        std::fprintf(stderr, "quadrillo-artpack: %s\n", error.c_str());
        return 1;
    }
    const std::string bytes(file.begin(), file.end());
    if (!writeOutputFile(paths[1], bytes, error)) {
        std::fprintf(stderr, "quadrillo-artpack: %s\n", error.c_str());
        return 1;
    }
    // The review render happens only after the image file is written, so a failed PNG write still
    // leaves IMAGEFILE in place while exiting with status 1.
    if (!render.empty()) {
        const MenuArtPicture picture = renderMenuArt(art.tile, art.picture, mode);
        if (!writePngFile(render, picture.width, picture.height, picture.rgb, error)) {
            std::fprintf(stderr, "quadrillo-artpack: %s\n", error.c_str());
            return 1;
        }
    }
    // The reported size excludes the 7-byte header, so it compares directly with the data budget.
    std::printf("%s: %zu data bytes (budget %zu)\n", paths[1].c_str(),
                file.size() - ImageFileHeaderSize, titleImageBudget(mode));
    return 0;
}

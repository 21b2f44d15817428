// Fuzzes named level files: any text loads or is refused with a reason, with and without the
// tag line, and what loads saves and loads back identically.
#include "files/NamedFiles.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdlib>

using namespace quadrillo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::writeInput("FUZZ.QDR", data, size);
    for (bool readTag : {false, true}) {
        NamedFileLoader loader(NamedFilePlace{fuzz::scratchFolder(), "FUZZ.QDR"}, readTag);
        Board board;
        std::string tag = "        ";
        std::string error;
        if (!loader.load(board, tag, error)) {
            if (error.empty()) std::abort();
            continue;
        }
        const NamedFilePlace copy{fuzz::scratchFolder(), "COPY.QDR"};
        if (!saveNamedFile(copy, board, readTag ? &tag : nullptr, error)) std::abort();
        NamedFileLoader again(copy, readTag);
        Board board2;
        std::string tag2 = "        ";
        if (!again.load(board2, tag2, error) || !(board2 == board)) std::abort();
        if (readTag && tag2 != tag) std::abort();
    }
    return 0;
}

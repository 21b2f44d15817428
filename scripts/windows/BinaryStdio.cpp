// Linked into every Windows program of the project: the standard streams carry bytes as they
// are, so the runner's and the tools' output ends its lines with LF alone, as on Linux, and a
// picture or a level file written to stdout is not changed on the way.
#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace {

const bool binaryStdio = [] {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    return true;
}();

} // namespace

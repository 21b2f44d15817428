// The game's data folder in the browser's storage; the page's side is js/data-folder.js.
#include "device/web/WebDataFolder.h"

#include <emscripten.h>

#include <cerrno>
#include <cstdlib>

namespace quadrillo {

namespace {

EM_ASYNC_JS(char*, web_mount_data_folder, (const char* where), {
    const problem = await quadrilloMountDataFolder(UTF8ToString(where));
    quadrilloWatchDataFolder();
    return problem == null ? 0 : allocateUTF8(problem);
});

EM_ASYNC_JS(char*, web_keep_data_folder, (), {
    const problem = await quadrilloKeepDataFolder();
    return problem == null ? 0 : allocateUTF8(problem);
});

EM_JS(int, web_data_folder_changed, (), {
    const q = quadrilloData;
    return q.dirty && q.keeping && !q.memoryOnly && !q.refused ? 1 : 0;
});

EM_ASYNC_JS(void, web_write_data_folder, (), { await quadrilloWriteDataFolder(); });

EM_ASYNC_JS(int, web_rename, (const char* from, const char* to, int eio),
            { return await quadrilloRename(from, to, eio); });

bool takeProblem(char* problem, std::string& error) {
    if (!problem) return true;
    error = problem;
    std::free(problem);
    return false;
}

} // namespace

bool mountDataFolder(const char* path, std::string& error) {
    return takeProblem(web_mount_data_folder(path), error);
}

bool keepDataFolder(std::string& error) {
    return takeProblem(web_keep_data_folder(), error);
}

void writeDataFolder() {
    if (web_data_folder_changed()) web_write_data_folder();
}

} // namespace quadrillo

// Every rename of the program goes through the page, so that a file put in place in the kept
// folder is in the browser's storage before the rename counts (see keepDataFolder).
extern "C" int rename(const char* from, const char* to) {
    const int result = quadrillo::web_rename(from, to, EIO);
    if (result == 0) return 0;
    errno = -result;
    return -1;
}

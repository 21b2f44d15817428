// The game's data folder in the browser's storage; the page's side is js/data-folder.js.
#include "device/web/WebDataFolder.h"

#include <emscripten.h>

#include <cerrno>
#include <cstdlib>
#include <sys/file.h>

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

EM_JS(int, web_data_folder_changed, (), { return quadrilloFolderChanged() ? 1 : 0; });

EM_ASYNC_JS(void, web_write_data_folder, (), { await quadrilloWriteDataFolder(); });

EM_ASYNC_JS(int, web_rename, (const char* from, const char* to, int eio),
            { return await quadrilloRename(from, to, eio); });

EM_ASYNC_JS(int, web_flock, (int fd, int operation, int ewouldblock),
            { return await quadrilloFlock(fd, operation, ewouldblock); });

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

// flock too: the folder's save lock holds across every tab of the page, and taking it reads
// back what the other tabs saved (see quadrilloFlock).
extern "C" int flock(int fd, int operation) {
    const int result = quadrillo::web_flock(fd, operation, EWOULDBLOCK);
    if (result == 0) return 0;
    errno = -result;
    return -1;
}

// The game's data folder in the browser's storage, written away after every change.
#include "device/web/WebDataFolder.h"

#include <emscripten.h>

#include <cstdlib>

namespace quadrillo {

namespace {

// Returns null, or the browser's reason for keeping nothing (to be freed by the caller).
EM_ASYNC_JS(char*, web_mount_data_folder, (const char* where), {
    const path = UTF8ToString(where);
    const state = Module.quadrilloData = {dirty : false};
    FS.mkdirTree(path);
    let problem = null;
    try {
        FS.mount(IDBFS, {}, path);
        problem = await new Promise(function(done) {
            FS.syncfs(
                true, function(error) { done(error ? String(error) : null); });
        });
    } catch (e) {
        problem = String(e);
    }
    // Every change below the folder marks it; a call by descriptor may be any file.
    const watched = [
        'write', 'rename', 'unlink', 'mkdir', 'rmdir', 'mknod', 'truncate', 'ftruncate', 'symlink'
    ];
    for (const name of watched) {
        const original = FS[name];
        FS[name] = function() {
            for (const a of arguments) {
                const p = typeof a == 'string' ? a : (a && a.path);
                if (typeof a == 'number' || (typeof p == 'string' && p.startsWith(path)))
                    state.dirty = true;
            }
            return original.apply(FS, arguments);
        };
    }
    if (!problem) return 0;
    const size = lengthBytesUTF8(problem) + 1;
    const text = _malloc(size);
    stringToUTF8(problem, text, size);
    return text;
});

EM_JS(int, web_data_folder_changed, (),
      { return Module.quadrilloData && Module.quadrilloData.dirty ? 1 : 0; });

EM_ASYNC_JS(void, web_write_data_folder, (), {
    const state = Module.quadrilloData;
    state.dirty = false;
    await new Promise(function(done) {
        FS.syncfs(
            false, function(error) {
                if (error) {
                    console.error('QUADRILLO: the browser did not keep the data folder (' + error +
                                  '); the game goes on, and the next change tries again');
                    state.dirty = true;
                }
                done();
            });
    });
});

} // namespace

bool mountDataFolder(const char* path, std::string& error) {
    char* problem = web_mount_data_folder(path);
    if (!problem) return true;
    error = problem;
    std::free(problem);
    return false;
}

void writeDataFolder() {
    if (web_data_folder_changed()) web_write_data_folder();
}

} // namespace quadrillo

// The data folder in the browser's storage: every write to IndexedDB completes, fails or times
// out, and a file put in place by a rename is kept before the rename counts.
// (Put before the compiled program with --pre-js; FS, IDBFS and MEMFS are the runtime's.)

var quadrilloData = {
    path: null,
    mount: null,
    keeping: false, // the first write has been tried: renames commit from now on
    memoryOnly: true, // the browser keeps nothing for this visit
    dirty: false, // something changed that is not written away yet
    refused: false, // the last write was refused: the next save tries again, no wait does
    // Longer than any write of a few kilobytes takes; a browser that never answers is refused.
    timeoutMillis: 8000,
};

function quadrilloWithin(promise, what) {
    let timer = null;
    const limit = new Promise(function(done, fail) {
        timer = setTimeout(function() { fail(new Error(what + ' took longer than ' +
                                                        quadrilloData.timeoutMillis / 1000 + ' s')); },
                           quadrilloData.timeoutMillis);
    });
    return Promise.race([ promise, limit ]).finally(function() { clearTimeout(timer); });
}

// Opens the folder's database (IDBFS keeps it open for its own calls); every way it can fail
// ends the promise.
function quadrilloOpenStore(name) {
    if (IDBFS.dbs[name]) return Promise.resolve(IDBFS.dbs[name]);
    return new Promise(function(done, fail) {
        let request;
        try {
            request = IDBFS.indexedDB().open(name, IDBFS.DB_VERSION);
        } catch (e) {
            fail(e);
            return;
        }
        request.onupgradeneeded = function(e) {
            const db = e.target.result;
            const store = db.objectStoreNames.contains(IDBFS.DB_STORE_NAME)
                              ? e.target.transaction.objectStore(IDBFS.DB_STORE_NAME)
                              : db.createObjectStore(IDBFS.DB_STORE_NAME);
            if (!store.indexNames.contains('timestamp'))
                store.createIndex('timestamp', 'timestamp', {unique: false});
        };
        request.onsuccess = function() {
            const db = request.result;
            // A database closed under the page (its storage cleared, a newer version opened
            // elsewhere) is opened afresh by the next write.
            db.onversionchange = function() {
                db.close();
                delete IDBFS.dbs[name];
            };
            db.onclose = function() { delete IDBFS.dbs[name]; };
            IDBFS.dbs[name] = db;
            done(db);
        };
        request.onerror = function(e) {
            e.preventDefault();
            fail(request.error || new Error('IndexedDB refused to open'));
        };
        request.onblocked = function() { fail(new Error('IndexedDB is held by another page')); };
    });
}

// One read-write transaction: `fill` puts and deletes; the promise ends when the browser has
// committed it (or refused it: a quota shows only as the transaction's abort).
function quadrilloTransact(fill) {
    return quadrilloOpenStore(quadrilloData.path).then(function(db) {
        let transaction;
        const ended = new Promise(function(done, fail) {
            transaction = db.transaction([ IDBFS.DB_STORE_NAME ], 'readwrite');
            transaction.oncomplete = function() { done(); };
            transaction.onabort = function() {
                fail(transaction.error || new Error('the browser abandoned the write'));
            };
            transaction.onerror = function(e) { e.preventDefault(); };
            fill(transaction.objectStore(IDBFS.DB_STORE_NAME));
        });
        return quadrilloWithin(ended, 'writing to the browser\'s storage').catch(function(error) {
            try {
                transaction.abort(); // a write that timed out must not land later
            } catch (e) {
            }
            throw error;
        });
    });
}

function quadrilloRemoteTimes() {
    return quadrilloOpenStore(quadrilloData.path).then(function(db) {
        return quadrilloWithin(new Promise(function(done, fail) {
            const times = {};
            const transaction = db.transaction([ IDBFS.DB_STORE_NAME ], 'readonly');
            transaction.onabort = function() { fail(transaction.error || new Error('reading failed')); };
            const cursor = transaction.objectStore(IDBFS.DB_STORE_NAME).index('timestamp').openKeyCursor();
            cursor.onsuccess = function(e) {
                const c = e.target.result;
                if (!c) {
                    done(times);
                    return;
                }
                times[c.primaryKey] = c.key.getTime();
                c.continue();
            };
        }), 'reading the browser\'s storage');
    });
}

function quadrilloLocalEntry(path) {
    let entry = null, problem = null;
    IDBFS.loadLocalEntry(path, function(error, e) {
        problem = error;
        entry = e;
    });
    if (problem) throw problem;
    return entry;
}

// Writes every change of the folder in one transaction: all of it is kept, or none.
async function quadrilloPush() {
    const q = quadrilloData;
    q.dirty = false;
    let local = null;
    IDBFS.getLocalSet(q.mount, function(error, set) {
        if (error) throw error;
        local = set.entries;
    });
    return quadrilloRemoteTimes().then(function(remote) {
        const put = Object.keys(local).filter(function(p) { return remote[p] !== local[p].timestamp.getTime(); });
        const gone = Object.keys(remote).filter(function(p) { return !local[p]; });
        if (!put.length && !gone.length) return;
        return quadrilloTransact(function(store) {
            put.sort().forEach(function(p) { store.put(quadrilloLocalEntry(p), p); });
            gone.sort().reverse().forEach(function(p) { store.delete(p); });
        });
    }).catch(function(error) {
        q.dirty = true;
        throw error;
    });
}

// fsync(2) of a file in the folder (the runtime asks IDBFS) writes the folder away through
// quadrilloPush, which hears a refusal, instead of a sync that never answers after one. Before the
// first write there is nothing to do: that write takes everything.
function quadrilloHookSync() {
    const original = IDBFS.syncfs;
    IDBFS.syncfs = function(mount, populate, callback) {
        const q = quadrilloData;
        if (populate) return original(mount, populate, callback);
        if (!q.keeping || q.memoryOnly) return callback(null);
        quadrilloPush().then(function() {
            q.refused = false;
            callback(null);
        }, function(e) {
            q.refused = true;
            console.warn('QUADRILLO: the browser did not keep the data folder (' + e + ')');
            callback(e);
        });
    };
}

// Mounts the folder and reads back what an earlier visit kept; the reason when nothing is kept.
async function quadrilloMountDataFolder(path) {
    const q = quadrilloData;
    q.path = path;
    quadrilloHookSync();
    FS.mkdirTree(path);
    try {
        if (typeof indexedDB == 'undefined' || !indexedDB) throw new Error('this browser has no IndexedDB');
        await quadrilloOpenStore(path);
        q.mount = FS.mount(IDBFS, {}, path).mount;
        await quadrilloWithin(new Promise(function(done, fail) {
            IDBFS.syncfs(q.mount, true, function(error) { error ? fail(error) : done(); });
        }), 'reading the browser\'s storage');
        q.memoryOnly = false;
        return null;
    } catch (e) {
        q.memoryOnly = true;
        return String(e && e.message || e);
    }
}

// The first write, once the shipped files are in place; the reason if it was refused.
async function quadrilloKeepDataFolder() {
    const q = quadrilloData;
    if (q.memoryOnly) return null;
    q.keeping = true;
    try {
        await quadrilloPush();
        return null;
    } catch (e) {
        q.refused = true;
        console.warn('QUADRILLO: the browser refused to keep the data folder (' + e + ')');
        return String(e && e.message || e);
    }
}

async function quadrilloWriteDataFolder() {
    const q = quadrilloData;
    if (q.memoryOnly || !q.keeping || !q.dirty || q.refused) return;
    try {
        await quadrilloPush();
    } catch (e) {
        q.refused = true;
        console.warn('QUADRILLO: the browser did not keep the data folder (' + e +
                     '); the next save tries again');
    }
}

function quadrilloInFolder(path) {
    const q = quadrilloData;
    return q.path !== null && (path === q.path || path.startsWith(q.path + '/'));
}

// rename(2) for the whole program. Into the kept folder, the new file is written to the
// browser's storage under its final name (and the temporary's entry dropped) in one
// transaction first; only when that is committed is the file renamed here. 0, or -errno.
async function quadrilloRename(fromPointer, toPointer, eio) {
    const q = quadrilloData;
    let from, to;
    try {
        from = PATH_FS.resolve(UTF8ToString(fromPointer));
        to = PATH_FS.resolve(UTF8ToString(toPointer));
        if (q.keeping && !q.memoryOnly && quadrilloInFolder(to) && FS.isFile(FS.stat(from).mode)) {
            const entry = quadrilloLocalEntry(from);
            try {
                await quadrilloTransact(function(store) {
                    store.put(entry, to);
                    if (quadrilloInFolder(from)) store.delete(from);
                });
            } catch (e) {
                console.warn('QUADRILLO: the browser did not keep ' + to + ' (' + e + ')');
                return -eio;
            }
            q.refused = false; // the browser keeps files again: the other changes may follow
        }
        FS.rename(from, to);
        if (quadrilloInFolder(from) || quadrilloInFolder(to)) q.dirty = true;
        return 0;
    } catch (e) {
        if (e && typeof e.errno == 'number') return -e.errno;
        return -eio;
    }
}

// Every other change below the folder marks it to be written away at the next wait.
function quadrilloWatchDataFolder() {
    const watched = [ 'write', 'unlink', 'mkdir', 'rmdir', 'mknod', 'truncate', 'ftruncate', 'symlink', 'chmod',
                      'fchmod', 'utime' ];
    for (const name of watched) {
        const original = FS[name];
        FS[name] = function() {
            // A call by descriptor (fchmod, ftruncate) may be any file; other numbers are sizes.
            if (typeof arguments[0] == 'number') quadrilloData.dirty = true;
            for (const a of arguments) {
                const p = typeof a == 'string' ? PATH_FS.resolve(a) : (a && a.path);
                if (typeof p == 'string' && quadrilloInFolder(p)) quadrilloData.dirty = true;
            }
            return original.apply(FS, arguments);
        };
    }
}

// The data folder in the browser's storage, shared by every tab of the page: each tab writes
// only the files it changed, one by one (never the whole folder back, never a delete of what
// another tab made), tells the other tabs what it wrote, and re-reads the folder when it takes
// the save lock, which holds across tabs. Every open, read and write of the storage ends within
// a time limit, so a browser that never answers becomes a refusal instead of a frozen game.
// (Put before the compiled program with --pre-js; FS, IDBFS and MEMFS are the runtime's.)

var quadrilloData = {
    path: null,
    mount: null,
    keeping: false, // the first write has been tried: renames commit from now on
    memoryOnly: true, // the browser keeps nothing for this visit
    touched: new Set(), // paths this tab changed that are not written away yet
    known: new Map(), // path: the time of the state this tab last read or wrote in the storage
    applying: false, // another tab's file is being put in place: not a change of this tab's
    refused: false, // the last write was refused: the next save tries again, no wait does
    channel: null, // BroadcastChannel to the other tabs of the page
    locks: {}, // descriptor: the function that lets go of the save lock taken through it
    saveEnds: 0, // while a save holds the lock: the moment by which its storage must answer
    askedToPersist: false,
    // Longer than an open, a read or a write of a few kilobytes takes; a browser that has not
    // answered by then is taken to have refused.
    openMillis: 3000,
    readMillis: 2000,
    writeMillis: 3000,
    // A save from taking the lock to its file kept, in all; after it, the game says "Disk error".
    saveMillis: 5000,
    // As long as a desktop game waits for another's save in the same folder (and a little more,
    // so that its own patience is over when the wait here ends).
    lockMillis: 10500,
};

// The limit for one call of the storage: its own, but never past the end of a save under way.
function quadrilloLimit(millis) {
    const q = quadrilloData;
    if (!q.saveEnds) return millis;
    return Math.max(0, Math.min(millis, q.saveEnds - performance.now()));
}

function quadrilloWithin(promise, what, millis) {
    let timer = null;
    const limit = new Promise(function(done, fail) {
        timer = setTimeout(function() {
            fail(new Error(what + ' took longer than ' + (millis / 1000).toFixed(1) + ' s'));
        }, millis);
    });
    return Promise.race([ promise, limit ]).finally(function() { clearTimeout(timer); });
}

// Opens the folder's database (IDBFS keeps it open for its own calls); every way it can fail
// ends the promise, and so does a browser that has not answered within the limit (a database
// that opens after that is closed again at once).
function quadrilloOpenStore(name) {
    if (IDBFS.dbs[name]) return Promise.resolve(IDBFS.dbs[name]);
    let late = false;
    const opened = new Promise(function(done, fail) {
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
            if (late) {
                db.close();
                return;
            }
            // A database closed under the page (its storage cleared, a newer version opened
            // elsewhere) is opened afresh by the next call.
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
    return quadrilloWithin(opened, 'opening the browser\'s storage', quadrilloLimit(quadrilloData.openMillis))
        .catch(function(error) {
            late = true;
            throw error;
        });
}

// One transaction on the folder's store. `use` makes its requests; the promise ends with what
// `use` returned once the browser has committed the transaction, or fails when the browser
// refused it (a quota shows only as the abort) or did not answer within the limit, in which
// case the transaction is abandoned so that a late write never lands.
function quadrilloTransact(mode, use) {
    const q = quadrilloData;
    const millis = quadrilloLimit(mode == 'readonly' ? q.readMillis : q.writeMillis);
    const started = performance.now();
    return quadrilloOpenStore(q.path).then(function(db) {
        let transaction = null;
        const ended = new Promise(function(done, fail) {
            transaction = db.transaction([ IDBFS.DB_STORE_NAME ], mode);
            let result;
            transaction.oncomplete = function() { done(result); };
            transaction.onabort = function() {
                fail(transaction.error || new Error('the browser abandoned the ' +
                                                    (mode == 'readonly' ? 'read' : 'write')));
            };
            transaction.onerror = function(e) { e.preventDefault(); };
            result = use(transaction.objectStore(IDBFS.DB_STORE_NAME));
        });
        const left = Math.max(0, millis - (performance.now() - started));
        return quadrilloWithin(ended, mode == 'readonly' ? 'reading the browser\'s storage'
                                                         : 'writing to the browser\'s storage', left)
            .catch(function(error) {
                try {
                    transaction.abort();
                } catch (e) {
                }
                throw error;
            });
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

function quadrilloExists(path) {
    try {
        FS.lookupPath(path);
        return true;
    } catch (e) {
        return false;
    }
}

function quadrilloInFolder(path) {
    const q = quadrilloData;
    return q.path !== null && (path === q.path || path.startsWith(q.path + '/'));
}

// Puts a file or folder kept by another tab (or read back from the storage) in place here, as
// it stands there; `entry` null removes it. Not a change of this tab's: nothing is written back.
function quadrilloApply(path, entry) {
    const q = quadrilloData;
    if (!quadrilloInFolder(path) || q.touched.has(path)) return; // this tab's own change wins
    q.applying = true;
    try {
        if (entry) {
            const parent = PATH.dirname(path);
            if (!quadrilloExists(parent)) FS.mkdirTree(parent);
            if (FS.isFile(entry.mode) && quadrilloExists(path) && FS.isDir(FS.stat(path).mode)) return;
            IDBFS.storeLocalEntry(path, entry, function(error) {
                if (error) console.warn('QUADRILLO: ' + path + ' from another tab could not be read (' + error + ')');
            });
            q.known.set(path, entry.timestamp.getTime());
        } else {
            if (quadrilloExists(path)) IDBFS.removeLocalEntry(path, function() {});
            q.known.delete(path);
        }
    } finally {
        q.applying = false;
    }
}

// Tells the other tabs what this one wrote: each path with its entry, or null when removed.
function quadrilloTell(changes) {
    const q = quadrilloData;
    if (q.channel && changes.length) {
        try {
            q.channel.postMessage(changes);
        } catch (e) {
        }
    }
}

function quadrilloListen() {
    const q = quadrilloData;
    if (typeof BroadcastChannel == 'undefined' || q.channel) return;
    q.channel = new BroadcastChannel('quadrillo-data' + q.path);
    q.channel.onmessage = function(e) {
        if (!Array.isArray(e.data)) return;
        for (const change of e.data)
            quadrilloApply(change.path, change.entry);
    };
}

// Reads back every file of the folder that the storage holds in another state than this tab
// (another tab saved it), before a save reads the file it changes. Files this tab has changed
// and not yet written away stay as they are.
async function quadrilloRefresh() {
    const q = quadrilloData;
    const local = {};
    IDBFS.getLocalSet(q.mount, function(error, set) {
        if (!error) for (const p of Object.keys(set.entries)) local[p] = set.entries[p].timestamp.getTime();
    });
    const entries = await quadrilloTransact('readonly', function(store) {
        const found = [];
        const cursor = store.index('timestamp').openKeyCursor();
        cursor.onsuccess = function(e) {
            const c = e.target.result;
            if (!c) return;
            if (local[c.primaryKey] !== c.key.getTime() && !q.touched.has(c.primaryKey))
                store.get(c.primaryKey).onsuccess = function(g) {
                    found.push({path: c.primaryKey, entry: g.target.result});
                };
            c.continue();
        };
        return found;
    });
    // Folders before the files in them.
    entries.sort(function(a, b) { return a.path < b.path ? -1 : a.path > b.path ? 1 : 0; });
    for (const e of entries)
        quadrilloApply(e.path, e.entry);
}

// Writes every change this tab made, file by file in one transaction: each changed file or
// folder as it stands now, and a delete only of what this tab removed. A file that another tab
// changed in the storage since this tab last read it is left as the other tab made it (these
// are not saves, which go through rename under the lock, but such things as a slot file made
// empty because this tab had not yet heard of it), and this tab takes that one instead.
async function quadrilloPush() {
    const q = quadrilloData;
    const paths = Array.from(q.touched).sort();
    if (!paths.length) return;
    q.touched.clear();
    const changes = [];
    for (const p of paths)
        changes.push({path: p, entry: quadrilloExists(p) ? quadrilloLocalEntry(p) : null});
    let outcome;
    try {
        outcome = await quadrilloTransact('readwrite', function(store) {
            const written = [], theirs = [];
            for (const c of changes) {
                store.get(c.path).onsuccess = function(e) {
                    const stored = e.target.result;
                    if (stored && q.known.get(c.path) !== stored.timestamp.getTime()) {
                        theirs.push({path: c.path, entry: stored});
                        return;
                    }
                    if (c.entry) store.put(c.entry, c.path);
                    else store.delete(c.path);
                    written.push(c);
                };
            }
            return {written: written, theirs: theirs};
        });
    } catch (error) {
        for (const p of paths)
            q.touched.add(p);
        throw error;
    }
    for (const c of outcome.written)
        if (c.entry) q.known.set(c.path, c.entry.timestamp.getTime());
        else q.known.delete(c.path);
    for (const c of outcome.theirs)
        quadrilloApply(c.path, c.entry);
    quadrilloTell(outcome.written);
}

// fsync(2) in the runtime asks IDBFS to write everything away. Here every file put in place is
// kept by its rename, and other changes at the next wait, so the sync itself has nothing to do
// (and the runtime's own IDBFS write never answers after a quota refusal).
function quadrilloHookSync() {
    const original = IDBFS.syncfs;
    IDBFS.syncfs = function(mount, populate, callback) {
        if (populate) return original(mount, populate, callback);
        callback(null);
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
        }), 'reading the browser\'s storage', q.readMillis);
        IDBFS.getLocalSet(q.mount, function(error, set) {
            if (!error)
                for (const p of Object.keys(set.entries)) q.known.set(p, set.entries[p].timestamp.getTime());
        });
        q.memoryOnly = false;
        quadrilloListen();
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

function quadrilloFolderChanged() {
    const q = quadrilloData;
    return q.touched.size > 0 && q.keeping && !q.memoryOnly && !q.refused;
}

async function quadrilloWriteDataFolder() {
    const q = quadrilloData;
    if (!quadrilloFolderChanged()) return;
    try {
        await quadrilloPush();
    } catch (e) {
        q.refused = true;
        console.warn('QUADRILLO: the browser did not keep the data folder (' + e +
                     '); the next save tries again');
    }
}

// The first file a player saves asks the browser to keep the page's storage for good (not to
// clear it when space runs short); the browser may ask the player, or decide by itself.
function quadrilloAskToPersist() {
    const q = quadrilloData;
    if (q.askedToPersist) return;
    q.askedToPersist = true;
    try {
        if (navigator.storage && navigator.storage.persist)
            navigator.storage.persisted()
                .then(function(kept) { return kept || navigator.storage.persist(); })
                .catch(function() {});
    } catch (e) {
    }
}

// rename(2) for the whole program. Into the kept folder, the new file is written to the
// browser's storage under its final name (and the temporary's entry dropped) in one
// transaction first; only when that is committed is the file renamed here, and the other tabs
// told. 0, or -errno.
async function quadrilloRename(fromPointer, toPointer, eio) {
    try {
        return await quadrilloRenamePath(PATH_FS.resolve(UTF8ToString(fromPointer)),
                                         PATH_FS.resolve(UTF8ToString(toPointer)), eio);
    } catch (e) {
        return -eio;
    }
}

async function quadrilloRenamePath(from, to, eio) {
    const q = quadrilloData;
    try {
        let entry = null;
        if (q.keeping && !q.memoryOnly && quadrilloInFolder(to) && FS.isFile(FS.stat(from).mode)) {
            entry = quadrilloLocalEntry(from);
            try {
                await quadrilloTransact('readwrite', function(store) {
                    store.put(entry, to);
                    if (quadrilloInFolder(from)) store.delete(from);
                });
            } catch (e) {
                console.warn('QUADRILLO: the browser did not keep ' + to + ' (' + e + ')');
                // The waits after it try nothing more (they would hold the game as long again);
                // the next save does.
                q.refused = true;
                return -eio;
            }
            q.refused = false; // the browser keeps files again: the other changes may follow
            quadrilloAskToPersist();
        }
        FS.rename(from, to);
        if (entry) {
            q.touched.delete(from);
            q.touched.delete(to);
            q.known.delete(from);
            q.known.set(to, entry.timestamp.getTime());
            quadrilloTell([ {path: to, entry: entry} ]);
        } else {
            for (const p of [ from, to ])
                if (quadrilloInFolder(p)) q.touched.add(p);
        }
        return 0;
    } catch (e) {
        if (e && typeof e.errno == 'number') return -e.errno;
        return -eio;
    }
}

// The page's import puts a file in place as a save does: kept by the browser first, then here
// and in the other tabs. Null when it is kept (or the browser keeps nothing this visit: then
// here only), else the reason; a file that was not kept is left as it was.
async function quadrilloPutFile(path, bytes) {
    const q = quadrilloData;
    const entry = {timestamp: new Date(), mode: 33188 /* a file, rw-r--r-- */, contents: bytes};
    if (q.keeping && !q.memoryOnly) {
        try {
            await quadrilloTransact('readwrite', function(store) { store.put(entry, path); });
        } catch (e) {
            return String(e && e.message || e);
        }
        quadrilloAskToPersist();
        quadrilloTell([ {path: path, entry: entry} ]);
    }
    q.touched.delete(path); // quadrilloApply then records it as known
    quadrilloApply(path, entry);
    return null;
}

// flock(2) for the whole program: the folder's save lock, held across every tab of the page
// (Web Locks). Taking it waits for another tab's save as long as a desktop game would, then
// reads back what other tabs saved, so the save reads the folder as it is. 0, or -errno.
async function quadrilloFlock(fd, operation, ewouldblock) {
    const q = quadrilloData;
    const LOCK_EX = 2, LOCK_UN = 8;
    if (operation & LOCK_UN) {
        quadrilloUnlock(fd);
        return 0;
    }
    if (!(operation & LOCK_EX) || q.locks[fd]) return 0;
    let path;
    try {
        path = FS.getStream(fd).path;
    } catch (e) {
        return 0;
    }
    if (typeof navigator == 'undefined' || !navigator.locks || !quadrilloInFolder(path)) return 0;
    const held = await new Promise(function(answer) {
        const giveUp = new AbortController();
        const timer = setTimeout(function() { giveUp.abort(); }, q.lockMillis);
        navigator.locks
            .request('quadrillo-save:' + path, {signal: giveUp.signal}, function() {
                clearTimeout(timer);
                return new Promise(function(letGo) { answer(letGo); });
            })
            .catch(function() { answer(null); });
    });
    if (!held) return -ewouldblock;
    q.locks[fd] = held;
    q.saveEnds = performance.now() + q.saveMillis;
    if (q.keeping && !q.memoryOnly) {
        try {
            await quadrilloRefresh();
        } catch (e) {
            // The save goes on with the folder as this tab has it; its own write says whether
            // the storage answers.
        }
    }
    return 0;
}

function quadrilloUnlock(fd) {
    const q = quadrilloData;
    const letGo = q.locks[fd];
    if (!letGo) return;
    delete q.locks[fd];
    if (!Object.keys(q.locks).length) q.saveEnds = 0;
    letGo();
}

// Every other change below the folder is this tab's to write away at the next wait; closing a
// descriptor lets go of a save lock taken through it, as on the desktop.
function quadrilloWatchDataFolder() {
    const watched = [ 'write', 'unlink', 'mkdir', 'rmdir', 'mknod', 'truncate', 'ftruncate', 'symlink', 'chmod',
                      'fchmod', 'utime' ];
    for (const name of watched) {
        const original = FS[name];
        FS[name] = function() {
            const result = original.apply(FS, arguments);
            if (!quadrilloData.applying) {
                for (const a of arguments) {
                    let p = null;
                    if (typeof a == 'string') p = PATH_FS.resolve(a);
                    else if (a && typeof a.path == 'string') p = a.path;
                    else if (typeof a == 'number' && a === arguments[0] && name.startsWith('f')) {
                        const stream = FS.getStream(a); // a call by descriptor (fchmod, ftruncate)
                        p = stream ? stream.path : null;
                    }
                    if (p !== null && quadrilloInFolder(p)) quadrilloData.touched.add(p);
                }
            }
            return result;
        };
    }
    const close = FS.close;
    FS.close = function(stream) {
        if (stream && typeof stream.fd == 'number') quadrilloUnlock(stream.fd);
        return close.apply(FS, arguments);
    };
}

// For the page's import (page.js), which the build would otherwise drop as unused.
Module['quadrilloPutFile'] = quadrilloPutFile;

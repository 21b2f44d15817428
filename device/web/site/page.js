// The page: picks the edition from the address (?edition=16 or ?edition=4), loads it with a
// progress line, says in plain words what went wrong, and gives a touch screen its controls.
(function () {
    // The build puts each edition's file names (with their content hashes) and sizes here.
    const files = /*FILES*/ {
        '16': { js: 'quadrillo16.js', wasm: 'quadrillo16.wasm', bytes: 0 },
        '4': { js: 'quadrillo4.js', wasm: 'quadrillo4.wasm', bytes: 0 },
    } /*END*/;
    const icons = /*ICONS*/ {};
    const manifests = /*MANIFESTS*/ {};
    const params = new URLSearchParams(location.search);
    const edition = params.get('edition');
    const element = (id) => document.getElementById(id);
    const reducedMotion = window.matchMedia && matchMedia('(prefers-reduced-motion: reduce)').matches;

    // After one visit both editions start and play without a connection: the service worker
    // keeps every file of this build (see sw.js).
    function keepForOffline() {
        if (!served || !('serviceWorker' in navigator) || !window.isSecureContext) return;
        navigator.serviceWorker.register('sw.js').catch((e) => console.info('QUADRILLO: no offline copy (' + e + ')'));
    }

    // A page opened from a file cannot load the game: the browser refuses it every file.
    const served = location.protocol === 'http:' || location.protocol === 'https:';
    const cannotRun = !served
        ? 'This page has been opened as a file, and browsers let such a page load nothing. ' +
          'Serve the folder with a web server (for example "python3 -m http.server" in it) and ' +
          'open the address it gives.'
        : typeof WebAssembly !== 'object'
        ? 'This browser cannot run the game: it has no WebAssembly (or it is switched off). ' +
          'A current Firefox, Chrome, Edge or Safari runs it.'
        : null;

    if (edition !== '16' && edition !== '4') {
        if (reducedMotion) {
            element('calmer').hidden = true;
            element('fuller').hidden = false;
        }
        if (cannotRun) {
            element('problem').textContent = cannotRun;
            element('problem').hidden = false;
        } else {
            keepForOffline();
        }
        return; // the choice stays on the page
    }

    const screen = element('screen');
    const game = element('game');
    const status = element('status');
    document.getElementById('choice').hidden = true;
    game.hidden = false;
    screen.focus();
    document.title = 'QUADRILLO (' + (edition === '16' ? '16 colours' : 'four colours') + ')';
    for (const link of document.querySelectorAll('link[data-size]')) {
        const icon = 'icon' + edition + '-' + link.dataset.size + '.png';
        link.href = icons[icon] || icon;
    }
    // Installed as an app, each edition is one of its own, with its own icons.
    if (manifests[edition]) element('manifest').href = manifests[edition];
    keepForOffline();

    function say(text) {
        status.textContent = text;
        status.hidden = !text;
    }
    // The loading line, or in its place what went wrong.
    function loading(text, percent) {
        element('loading').hidden = !text;
        element('loading-text').textContent = text;
        element('loading-bar').hidden = percent === null;
        if (percent !== null) element('loading-bar').value = percent;
    }
    function failed(text) {
        loading(text, null);
    }
    function notice(text) {
        element('notice-text').textContent = text;
        element('notice').hidden = false;
    }
    function closeNotice() {
        element('notice').hidden = true;
        screen.focus();
    }
    element('notice-close').addEventListener('click', closeNotice);
    element('play-again').addEventListener('click', () => location.reload());

    if (cannotRun) {
        failed(cannotRun);
        return;
    }

    const name = files[edition];
    const title = edition === '16' ? 'the 16-colour edition' : 'the four-colour edition';
    const reload = ' Reload the page to try again.';
    loading('Loading ' + title + ' of QUADRILLO...', 0);

    // The program's file, fetched with its progress shown, then compiled.
    async function instantiate(imports, ready) {
        let response;
        try {
            response = await fetch(name.wasm, { credentials: 'same-origin' });
        } catch (e) {
            failed('The game could not be loaded: the connection to the server failed.' + reload);
            return;
        }
        if (!response.ok) {
            failed('The game could not be loaded: the server has no ' + name.wasm + ' (it answered ' +
                   response.status + ' ' + response.statusText + ').' + reload);
            return;
        }
        const total = name.bytes || Number(response.headers.get('content-length')) || 0;
        const parts = [];
        let received = 0;
        const progress = (stalled) => {
            const percent = total ? Math.min(100, Math.round((100 * received) / total)) : null;
            loading('Loading ' + title + ' of QUADRILLO... ' + Math.round(received / 1024) +
                    (total ? ' of ' + Math.round(total / 1024) : '') + ' KB' +
                    (stalled ? '. Nothing has come for a while: the connection may be down. ' +
                               'The loading goes on if it comes back; or reload the page.' : ''),
                    percent);
        };
        // A download that stops coming says so (it may still go on).
        let stall = null;
        const watchStall = () => {
            clearTimeout(stall);
            stall = setTimeout(() => progress(true), 10000);
        };
        try {
            const reader = response.body.getReader();
            watchStall();
            for (;;) {
                const { done, value } = await reader.read();
                if (done) break;
                parts.push(value);
                received += value.length;
                watchStall();
                progress(false);
            }
        } catch (e) {
            failed('The game could not be loaded: the connection broke off.' + reload);
            return;
        } finally {
            clearTimeout(stall);
        }
        const bytes = new Uint8Array(received);
        let at = 0;
        for (const part of parts) {
            bytes.set(part, at);
            at += part.length;
        }
        loading('Starting ' + title + '...', 100);
        try {
            const result = await WebAssembly.instantiate(bytes, imports);
            ready(result.instance, result.module);
        } catch (e) {
            failed('The game could not be started: its file ' + name.wasm + ' is damaged or incomplete (' +
                   e.message + ').' + reload);
        }
    }

    // Calmer flashing when the address asks for it, or when the system asks for less motion
    // and the address does not ask for the full flashing.
    const calmer = params.has('reduce-flashing') || (reducedMotion && !params.has('flashing'));
    window.Module = {
        canvas: screen,
        arguments: calmer ? ['--reduce-flashing'] : [],
        instantiateWasm: (imports, ready) => {
            instantiate(imports, ready);
            return {};
        },
        onMessage: (text) => say(text),
        onNotice: (text) => notice(text),
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
        onPresent: () => {
            if (!window.quadrilloPresents) loading('', null);
            window.quadrilloPresents = (window.quadrilloPresents || 0) + 1;
        },
        onGameEnd: (code) => {
            window.quadrilloEnded = code;
            say('The game has ended.');
            element('ended').hidden = false;
            element('play-again').focus();
        },
        onAbort: (what) => {
            // A failed load has said what went wrong already.
            const loadFailed = !element('loading').hidden && element('loading-bar').hidden;
            if (!loadFailed) say('The game stopped because of an error inside it (' + what + ').' + reload);
        },
    };
    const script = document.createElement('script');
    script.src = name.js;
    script.onerror = () => failed('The game could not be loaded: the server has no ' + name.js + '.' + reload);
    document.body.appendChild(script);
    // Game pads play too (gamepad.js).
    if (window.quadrilloGamepads)
        quadrilloGamepads((code, mods) => Module.quadrilloKey && Module.quadrilloKey(code, '', mods));

    // ---- the on-screen controls: on a touch screen, or as the player set them (remembered),
    // or as the address asks (?touch, ?touch=0)

    const keyOf = (code) => (code === 'Space' ? ' ' : code.startsWith('Key') ? code.slice(3).toLowerCase() : code);
    function type(code, key, mods) {
        if (Module.quadrilloKey) Module.quadrilloKey(code, key, mods);
    }
    function typeText(text) {
        for (const c of text) {
            let code = null;
            if (/[a-z]/i.test(c)) code = 'Key' + c.toUpperCase();
            else if (/[0-9]/.test(c)) code = 'Digit' + c;
            else if (c === ' ') code = 'Space';
            else if (c === '.') code = 'Period';
            if (!code) continue;
            type(code, c, c !== c.toLowerCase() ? 1 : 0);
            type(code, '', 32);
        }
    }

    const touchAsked = params.get('touch');
    const coarse = window.matchMedia && matchMedia('(pointer: coarse)').matches;
    const remembered = (() => {
        try {
            return localStorage.getItem('quadrillo-touch-controls');
        } catch (e) {
            return null; // storage switched off: the default each time
        }
    })();
    function showControls(on) {
        game.classList.toggle('touch', on);
        element('pad-move').hidden = !on;
        element('pad-keys').hidden = !on;
        element('typing').hidden = !on;
        element('tools-controls').textContent = on ? 'Hide the on-screen controls' : 'Show the on-screen controls';
    }
    showControls(touchAsked !== null ? touchAsked !== '0' : remembered !== null ? remembered === '1' : coarse);

    // A held arrow repeats as a held key does: after half a second, then 25 times a second.
    for (const button of document.querySelectorAll('.pad button[data-key]')) {
        const code = button.dataset.key;
        const shift = button.hasAttribute('data-shift') ? 1 : 0;
        let timer = null;
        const release = () => {
            if (!button.classList.contains('down-now')) return;
            button.classList.remove('down-now');
            clearTimeout(timer);
            clearInterval(timer);
            type(code, '', 32);
        };
        button.addEventListener('pointerdown', (e) => {
            e.preventDefault();
            if (button.classList.contains('down-now')) return;
            button.classList.add('down-now');
            try {
                button.setPointerCapture(e.pointerId);
            } catch (error) {
                // a pointer that is already gone
            }
            type(code, keyOf(code), shift);
            if (button.hasAttribute('data-repeat'))
                timer = setTimeout(() => {
                    timer = setInterval(() => type(code, keyOf(code), shift | 16), 40);
                }, 500);
        });
        button.addEventListener('pointerup', release);
        button.addEventListener('pointercancel', release);
        button.addEventListener('lostpointercapture', release);
        button.addEventListener('contextmenu', (e) => e.preventDefault());
    }

    // The system keyboard types letters and digits (passwords, slot letters, file names)
    // through a field kept out of sight. A keyboard that composes words (as phone keyboards do)
    // fills the field letter by letter while it composes: what it composed is typed once, when
    // the composition ends; a plain keyboard's letters are typed as they come.
    const typing = element('typing');
    let composing = false;
    element('keyboard').addEventListener('click', () => {
        typing.value = '';
        typing.focus();
    });
    typing.addEventListener('compositionstart', () => {
        composing = true;
    });
    typing.addEventListener('compositionend', () => {
        composing = false;
        typeText(typing.value);
        typing.value = '';
    });
    typing.addEventListener('input', (e) => {
        if (composing || e.isComposing) return;
        typeText(typing.value);
        typing.value = '';
    });
    typing.addEventListener('keydown', (e) => {
        // What a system keyboard sends as keys of its own: Enter closes it, Backspace erases.
        if (composing || e.isComposing) return;
        if (e.key === 'Enter' || e.key === 'Backspace') {
            e.preventDefault();
            type(e.key, e.key, 0);
            type(e.key, '', 32);
            if (e.key === 'Enter') typing.blur();
        }
    });

    // ---- the page's own controls, beside the picture: the on-screen controls shown or
    // hidden, full screen, and the data folder carried to another browser and back

    const tools = element('tools');
    function openTools(open) {
        tools.hidden = !open;
        if (open) element('tools-close').focus();
        else screen.focus();
    }
    for (const button of document.querySelectorAll('.tools-open'))
        button.addEventListener('click', () => openTools(tools.hidden));
    element('tools-close').addEventListener('click', () => openTools(false));
    element('tools-controls').addEventListener('click', () => {
        const on = !game.classList.contains('touch');
        showControls(on);
        try {
            localStorage.setItem('quadrillo-touch-controls', on ? '1' : '0');
        } catch (e) {
            // not remembered: the switch still holds for this visit
        }
        openTools(false);
    });
    for (const button of [element('tools-fullscreen'), element('fullscreen')]) {
        if (!document.fullscreenEnabled) button.hidden = true;
        button.addEventListener('click', () => {
            openTools(false);
            const done = document.fullscreenElement ? document.exitFullscreen()
                                                    : document.documentElement.requestFullscreen();
            Promise.resolve(done).catch((e) => say('Full screen was refused (' + e.message + ').'));
        });
    }
    element('tools-export').addEventListener('click', async () => {
        try {
            const bundle = await exportDataFolder();
            const link = document.createElement('a');
            link.href = URL.createObjectURL(new Blob([bundle], { type: 'application/json' }));
            link.download = 'quadrillo-saves.json';
            document.body.appendChild(link);
            link.click();
            link.remove();
            setTimeout(() => URL.revokeObjectURL(link.href), 60000);
            toolsSay('The saves are in the file quadrillo-saves.json among your downloads.');
        } catch (e) {
            toolsSay('The saves could not be exported: ' + e.message);
        }
    });
    const importFile = element('tools-import-file');
    element('tools-import').addEventListener('click', () => importFile.click());
    importFile.addEventListener('change', async () => {
        const file = importFile.files[0];
        importFile.value = '';
        if (!file) return;
        try {
            toolsSay(await importDataFolder(await file.text(), (names) =>
                confirm('These files are already here and differ from the imported ones:\n\n' + names.join('\n') +
                        '\n\nReplace them with the imported ones?')));
        } catch (e) {
            toolsSay('Nothing was imported: ' + e.message);
        }
    });
    function toolsSay(text) {
        element('tools-said').textContent = text;
    }

    // The notice (the browser keeps no files) closes from the keyboard too; while it is open,
    // Esc, Enter and Tab are the notice's, not the game's.
    window.addEventListener('keydown', (e) => {
        const open = (id) => !element(id).hidden;
        if (open('tools') && e.key === 'Escape') {
            e.preventDefault();
            e.stopImmediatePropagation();
            openTools(false);
        } else if (open('notice') && ['Escape', 'Enter', 'Tab'].includes(e.key)) {
            e.preventDefault();
            e.stopImmediatePropagation();
            if (e.key === 'Tab') element('notice-close').focus();
            else closeNotice();
        } else if (e.target && e.target.closest && e.target.closest('#tools, #notice')) {
            e.stopImmediatePropagation(); // a key for the page's own buttons, not the game
        }
    }, true);

    // ---- the data folder as one file: every file of the folder with its checksum

    const Format = 'QUADRILLO data folder';
    const folder = '/data';
    const hex = (buffer) => [...new Uint8Array(buffer)].map((b) => b.toString(16).padStart(2, '0')).join('');
    const sha256 = async (bytes) => hex(await crypto.subtle.digest('SHA-256', bytes));
    const toBase64 = (bytes) => {
        let text = '';
        for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
        return btoa(text);
    };
    const fromBase64 = (text) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
    // Names the game gives its files: no folders, nothing hidden, no temporaries of a save.
    const fileName = /^[A-Za-z0-9_-][A-Za-z0-9_. -]{0,63}$/;
    const MaxFileBytes = 1 << 20, MaxFiles = 1000;

    function folderFiles() {
        if (!window.FS) throw new Error('the game has not started yet.');
        const files = {};
        for (const name of FS.readdir(folder)) {
            const where = folder + '/' + name;
            if (fileName.test(name) && !/\.part-/.test(name) && FS.isFile(FS.stat(where).mode))
                files[name] = FS.readFile(where);
        }
        return files;
    }

    async function exportDataFolder() {
        const files = folderFiles();
        const list = [];
        for (const name of Object.keys(files).sort())
            list.push({ name, sha256: await sha256(files[name]), data: toBase64(files[name]) });
        return JSON.stringify({ format: Format, version: 1, edition, files: list }, null, 1) + '\n';
    }
    window.quadrilloExport = exportDataFolder;

    // Checks the whole file before anything is written: a damaged or foreign file is refused
    // with the reason, and files that differ from those here are replaced only when `replace`
    // (given their names) agrees. The sentence that says what was done.
    async function importDataFolder(text, replace) {
        let bundle;
        try {
            bundle = JSON.parse(text);
        } catch (e) {
            throw new Error('the file is not a QUADRILLO saves file (or it is damaged).');
        }
        if (!bundle || bundle.format !== Format || !Array.isArray(bundle.files))
            throw new Error('the file is not a QUADRILLO saves file.');
        if (bundle.version !== 1) throw new Error('the file was made by a newer QUADRILLO.');
        if (bundle.files.length > MaxFiles) throw new Error('the file holds more files than a data folder does.');
        const incoming = [];
        for (const f of bundle.files) {
            if (!f || typeof f.name !== 'string' || !fileName.test(f.name) || /\.part-/.test(f.name) ||
                typeof f.data !== 'string')
                throw new Error('the file is damaged (a file in it has no proper name).');
            let bytes;
            try {
                bytes = fromBase64(f.data);
            } catch (e) {
                throw new Error('the file is damaged (' + f.name + ' cannot be read).');
            }
            if (bytes.length > MaxFileBytes) throw new Error('the file is damaged (' + f.name + ' is too large).');
            if ((await sha256(bytes)) !== f.sha256) throw new Error('the file is damaged (' + f.name + ' has changed).');
            incoming.push({ name: f.name, bytes });
        }
        const here = folderFiles();
        const same = (a, b) => a.length === b.length && a.every((v, i) => v === b[i]);
        const differing = incoming.filter((f) => here[f.name] && !same(here[f.name], f.bytes)).map((f) => f.name);
        if (differing.length && !replace(differing)) return 'Nothing was imported: the files here were kept.';
        const written = incoming.filter((f) => !here[f.name] || !same(here[f.name], f.bytes));
        // Under the folder's save lock, as a save of the game is; each file is kept by the
        // browser before the game sees it.
        const put = async () => {
            for (const f of written) {
                const problem = await Module.quadrilloPutFile(folder + '/' + f.name, f.bytes);
                if (problem) throw new Error('the browser did not keep ' + f.name + ' (' + problem + ').');
            }
        };
        if (navigator.locks) await navigator.locks.request('quadrillo-save:' + folder, put);
        else await put();
        if (!written.length) return 'The imported saves were all here already.';
        return 'Imported ' + written.length + (written.length === 1 ? ' file' : ' files') +
               ': the game sees them the next time it reads its saves.';
    }
    window.quadrilloImport = importDataFolder;
})();

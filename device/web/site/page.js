// The page: picks the edition from the address (?edition=16 or ?edition=4), loads it with a
// progress line, says in plain words what went wrong, and gives a touch screen its controls.
(function () {
    // The build puts each edition's file names (with their content hashes) and sizes here.
    const files = /*FILES*/ {
        '16': { js: 'quadrillo16.js', wasm: 'quadrillo16.wasm', bytes: 0 },
        '4': { js: 'quadrillo4.js', wasm: 'quadrillo4.wasm', bytes: 0 },
    } /*END*/;
    const icons = /*ICONS*/ {};
    const params = new URLSearchParams(location.search);
    const edition = params.get('edition');
    const element = (id) => document.getElementById(id);
    const reducedMotion = window.matchMedia && matchMedia('(prefers-reduced-motion: reduce)').matches;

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
    element('notice-close').addEventListener('click', () => {
        element('notice').hidden = true;
        screen.focus();
    });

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
        try {
            const reader = response.body.getReader();
            for (;;) {
                const { done, value } = await reader.read();
                if (done) break;
                parts.push(value);
                received += value.length;
                if (total) {
                    const percent = Math.min(100, Math.round((100 * received) / total));
                    loading('Loading ' + title + ' of QUADRILLO... ' + Math.round(received / 1024) + ' of ' +
                            Math.round(total / 1024) + ' KB', percent);
                }
            }
        } catch (e) {
            failed('The game could not be loaded: the connection broke off.' + reload);
            return;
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
            say('The game has ended. Reload the page to play again.');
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

    // ---- the on-screen controls, on a touch screen (or with ?touch; ?touch=0 hides them)

    const touchAsked = params.get('touch');
    const coarse = window.matchMedia && matchMedia('(pointer: coarse)').matches;
    if (touchAsked === '0' || (touchAsked === null && !coarse)) return;
    game.classList.add('touch');
    element('pad-move').hidden = false;
    element('pad-keys').hidden = false;

    const keyOf = (code) => (code === 'Space' ? ' ' : code.startsWith('Key') ? code.slice(3).toLowerCase() : code);
    function type(code, key, mods) {
        if (Module.quadrilloKey) Module.quadrilloKey(code, key, mods);
    }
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
    // through a field kept out of sight.
    const typing = element('typing');
    element('keyboard').addEventListener('click', () => {
        typing.value = '';
        typing.focus();
    });
    typing.addEventListener('input', () => {
        for (const c of typing.value) {
            let code = null;
            if (/[a-z]/i.test(c)) code = 'Key' + c.toUpperCase();
            else if (/[0-9]/.test(c)) code = 'Digit' + c;
            else if (c === ' ') code = 'Space';
            else if (c === '.') code = 'Period';
            if (!code) continue;
            type(code, c, c !== c.toLowerCase() ? 1 : 0);
            type(code, '', 32);
        }
        typing.value = '';
    });
    typing.addEventListener('keydown', (e) => {
        // What a system keyboard sends as keys of its own: Enter closes it, Backspace erases.
        if (e.key === 'Enter' || e.key === 'Backspace') {
            e.preventDefault();
            type(e.key, e.key, 0);
            type(e.key, '', 32);
            if (e.key === 'Enter') typing.blur();
        }
    });
})();

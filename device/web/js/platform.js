// The page's side of the browser back end: key events, the sleep that a key or a hidden tab
// ends, the picture on the canvas, and the sound scheduled block by block.
// (Put before the compiled program with --pre-js; WebPlatform.cpp calls these.)

var quadrilloWeb = null;

function quadrilloPageControl(target) {
    return !!(target && target.closest && target.closest('input, button, a, [role=dialog]'));
}

function quadrilloWebStart(rate) {
    const q = quadrilloWeb = {
        keys: [],
        limit: 256,
        waker: null,
        rate: rate,
        audio: null, // the AudioContext, made at the first key or touch
        node: null,
        rested: false, // suspended by the game after a while of silence
        hiddenRunning: false, // the sound was on when the tab was hidden
        silentSamples: 0,
    };
    q.page = document.createElement('canvas');
    q.screen = Module.canvas || document.getElementById('screen');
    Module.quadrilloPage = q.page;
    Module.quadrilloWeb = q;

    // Ends the game's sleep at once (a key came, the tab was shown or hidden).
    q.wake = function() {
        if (q.waker) q.waker();
    };
    q.sleep = function(ms) {
        return new Promise(function(done) {
            let timer = null;
            q.waker = function() {
                q.waker = null;
                if (timer !== null) clearTimeout(timer);
                done();
            };
            if (ms >= 0) timer = setTimeout(q.waker, ms);
        });
    };

    // The picture: the page at whole-number scale (sharp) on the canvas, which the browser's
    // compositor smooths into the largest 4:3 box of the canvas's area. The canvas is at most
    // twice the box either way, so that smoothing loses nothing.
    q.draw = function() {
        const c = q.screen;
        if (!c || !q.page.width) return;
        const area = c.parentElement || c;
        const ratio = window.devicePixelRatio || 1;
        const aw = Math.max(1, Math.floor(area.clientWidth * ratio));
        const ah = Math.max(1, Math.floor(area.clientHeight * ratio));
        let w = aw, h = Math.floor(aw * 3 / 4);
        if (h > ah) {
            h = ah;
            w = Math.floor(ah * 4 / 3);
        }
        const cw = q.page.width * Math.max(1, Math.ceil(w / q.page.width));
        const ch = q.page.height * Math.max(1, Math.ceil(h / q.page.height));
        if (c.width != cw || c.height != ch) {
            c.width = cw;
            c.height = ch;
        }
        const boxWidth = w / ratio + 'px', boxHeight = h / ratio + 'px';
        if (c.style.width != boxWidth || c.style.height != boxHeight) {
            c.style.width = boxWidth;
            c.style.height = boxHeight;
        }
        // Opaque: the compositor need not blend the picture with the page behind it.
        const g = c.getContext('2d', {alpha: false});
        g.imageSmoothingEnabled = false;
        g.drawImage(q.page, 0, 0, cw, ch);
    };
    window.addEventListener('resize', q.draw);
    if (window.ResizeObserver && q.screen && q.screen.parentElement)
        new ResizeObserver(q.draw).observe(q.screen.parentElement);

    // The sound: the game's tone player renders blocks of samples a little ahead of the sound
    // card, and each block is scheduled to start where the one before ends, so the browser's own
    // mixer plays them gaplessly; no script runs on the audio thread. Browsers start sound only
    // after a key or a touch, so the context is made then.
    // With music queued (the menu), a new tone waits behind it in the tone queue anyway: the
    // blocks are rendered further ahead and the timer comes less often. Otherwise a tone is
    // heard soon after the game asks for it.
    const block = 2048; // samples: 43 ms at 48 000 Hz
    const ahead = 0.12; // seconds rendered ahead of what is heard
    const blockWithMusic = 8192, aheadWithMusic = 0.4;
    const musicQueued = 4; // entries
    q.scheduled = 0;
    q.timer = null;
    q.pump = function() {
        const a = q.audio;
        q.timer = null;
        if (!a || a.state != 'running') return;
        const music = Module._quadrillo_web_queued() >= musicQueued;
        // Counted in whole samples, so that each block starts exactly where the last one ends.
        const now = Math.floor(a.currentTime * q.rate);
        if (q.scheduled < now + 0.01 * q.rate) q.scheduled = now + Math.ceil(0.03 * q.rate); // late
        q.timer = setTimeout(q.pump, music ? 150 : 40);
        const size = music ? blockWithMusic : block;
        while (q.scheduled < now + (music ? aheadWithMusic : ahead) * q.rate) {
            const at = Module._quadrillo_web_render(size) >> 1;
            const buffer = a.createBuffer(1, size, q.rate);
            const samples = buffer.getChannelData(0);
            let loud = false;
            for (let i = 0; i < size; ++i) {
                samples[i] = HEAP16[at + i] / 32768;
                loud = loud || samples[i] != 0;
            }
            const source = a.createBufferSource();
            source.buffer = buffer;
            source.connect(a.destination);
            source.start(q.scheduled / q.rate);
            q.scheduled += size;
            // Two seconds of silence with nothing queued: the sound rests until a tone comes.
            q.silentSamples = loud || !Module._quadrillo_web_silent() ? 0 : q.silentSamples + size;
            if (q.silentSamples > 2 * q.rate) {
                q.rest();
                return;
            }
        }
    };
    q.run = function() {
        clearTimeout(q.timer);
        q.pump();
    };
    // The sound card takes the samples (so the game's silent clock must not).
    q.sounding = function() {
        return q.timer !== null && !document.hidden && q.audio.state == 'running';
    };
    q.rest = function() {
        q.rested = true;
        clearTimeout(q.timer);
        q.timer = null;
        q.audio.suspend();
    };
    q.startAudio = function() {
        if (q.audio) {
            if (q.audio.state != 'running' && !document.hidden) q.audio.resume().then(q.run);
            return;
        }
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        try {
            // The longer buffers of music playback wake the audio thread far less often.
            q.audio = new Context({sampleRate: q.rate, latencyHint: 'playback'});
        } catch (e) {
            return; // no sound: the queue is played out silently on the page's clock
        }
        if (q.audio.state == 'running') q.run();
        else q.audio.resume().then(q.run);
    };
    // The game has a tone to play: a rested sound wakes.
    q.wantAudio = function() {
        q.silentSamples = 0;
        if (q.rested && !document.hidden) {
            q.rested = false;
            q.audio.resume().then(q.run);
        }
    };

    // A hidden tab holds still: the sound stops and the game sleeps until the tab is shown.
    document.addEventListener('visibilitychange', function() {
        if (q.audio) {
            if (document.hidden) {
                q.hiddenRunning = q.audio.state == 'running';
                clearTimeout(q.timer);
                q.timer = null;
                q.audio.suspend();
            } else if (q.hiddenRunning) {
                q.audio.resume().then(q.run);
            }
        }
        q.wake();
    });

    q.addKey = function(code, key, mods) {
        if (q.keys.length < q.limit) q.keys.push({code: code, key: key, mods: mods});
        q.wake();
    };
    window.addEventListener('keydown', function(e) {
        q.startAudio();
        // A held Caps Lock switches the game's Caps state once, not with every repeat.
        if (e.repeat && e.code == 'CapsLock') return;
        // Typing into a field of the page (the on-screen keyboard's), or at one of its own
        // buttons, is theirs.
        if (quadrilloPageControl(e.target)) return;
        const mine = !(e.ctrlKey || e.altKey || e.metaKey) && ![ 'F5', 'F11', 'F12' ].includes(e.key);
        if (mine) e.preventDefault();
        q.addKey(e.code, e.key,
                 (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) | (e.metaKey ? 8 : 0) |
                     (e.repeat ? 16 : 0));
    });
    // Letting go ends a key's repeats; the game needs it to tell a held key from a fresh press.
    window.addEventListener('keyup', function(e) {
        if (quadrilloPageControl(e.target)) return;
        q.addKey(e.code, '', 32);
    });
    window.addEventListener('pointerdown', q.startAudio);
    window.addEventListener('touchstart', q.startAudio, {passive: true});
    // The on-screen controls type through here (see page.js).
    Module.quadrilloKey = function(code, key, mods) {
        q.startAudio();
        q.addKey(code, key, mods);
    };
}

// The page's side of the browser back end: key events, the sleep that a key or a hidden tab
// ends, the picture on the canvas, and the sound through an AudioWorklet.
// (Put before the compiled program with --pre-js; WebPlatform.cpp calls these.)

var quadrilloWeb = null;

// The audio thread's side: plays the blocks of samples the game renders, and asks for the next
// one while it still has some in hand. It renders nothing itself, so the samples are exactly the
// game's tone player's.
var quadrilloWorkletSource = `
class QuadrilloSound extends AudioWorkletProcessor {
    constructor(options) {
        super();
        this.blocks = [];
        this.offset = 0;
        this.buffered = 0;
        this.asked = false;
        this.low = options.processorOptions.low;
        this.port.onmessage = (e) => {
            this.blocks.push(e.data);
            this.buffered += e.data.length;
            this.asked = false;
        };
    }
    process(inputs, outputs) {
        const out = outputs[0][0];
        let i = 0;
        while (i < out.length && this.blocks.length) {
            const block = this.blocks[0];
            const n = Math.min(out.length - i, block.length - this.offset);
            out.set(block.subarray(this.offset, this.offset + n), i);
            i += n;
            this.offset += n;
            this.buffered -= n;
            if (this.offset == block.length) {
                this.blocks.shift();
                this.offset = 0;
            }
        }
        out.fill(0, i);
        if (!this.asked && this.buffered < this.low) {
            this.asked = true;
            this.port.postMessage(0);
        }
        return true;
    }
}
registerProcessor('quadrillo-sound', QuadrilloSound);
`;

function quadrilloWebStart(rate) {
    const q = quadrilloWeb = {
        keys: [],
        limit: 256,
        waker: null,
        rate: rate,
        audio: null, // the AudioContext, made at the first key or touch
        node: null,
        playing: false, // the audio thread is taking samples
        rested: false, // suspended by the game after a while of silence
        hiddenRunning: false, // the sound was on when the tab was hidden
        silentBlocks: 0,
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

    // The sound. Browsers start it only after a key or a touch, so the context is made then.
    const block = 2048; // samples a message carries: 43 ms at 48 000 Hz
    q.feed = function(port) {
        const at = Module._quadrillo_web_render(block) >> 1;
        const samples = new Float32Array(block);
        let loud = false;
        for (let i = 0; i < block; ++i) {
            samples[i] = HEAP16[at + i] / 32768;
            loud = loud || samples[i] != 0;
        }
        port.postMessage(samples, [ samples.buffer ]);
        // Two seconds of silence with nothing queued: the audio thread rests until a tone comes.
        q.silentBlocks = loud || !Module._quadrillo_web_silent() ? 0 : q.silentBlocks + 1;
        if (q.silentBlocks * block > 2 * q.rate && q.audio.state == 'running') {
            q.rested = true;
            q.audio.suspend();
        }
    };
    q.startAudio = function() {
        if (q.audio) {
            if (q.audio.state != 'running' && !document.hidden) q.audio.resume();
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
        if (q.audio.audioWorklet) {
            const url = URL.createObjectURL(new Blob([ quadrilloWorkletSource ], {type: 'text/javascript'}));
            q.audio.audioWorklet.addModule(url).then(function() {
                q.node = new AudioWorkletNode(q.audio, 'quadrillo-sound', {
                    numberOfInputs: 0,
                    outputChannelCount: [ 1 ],
                    processorOptions: {low: block + 1024},
                });
                q.node.port.onmessage = function() { q.feed(q.node.port); };
                q.node.connect(q.audio.destination);
                q.playing = true;
            }).catch(function() { q.audio = null; });
        } else {
            // A page served over plain http from another machine has no AudioWorklet: the older
            // script processor plays the same samples.
            q.node = q.audio.createScriptProcessor(block, 0, 1);
            q.node.onaudioprocess = function(e) {
                const out = e.outputBuffer.getChannelData(0);
                const at = Module._quadrillo_web_render(out.length) >> 1;
                for (let i = 0; i < out.length; ++i) out[i] = HEAP16[at + i] / 32768;
            };
            q.node.connect(q.audio.destination);
            q.playing = true;
        }
    };
    // The game has a tone to play: a rested sound wakes.
    q.wantAudio = function() {
        q.silentBlocks = 0;
        if (q.rested && !document.hidden) {
            q.rested = false;
            q.audio.resume();
        }
    };

    // A hidden tab holds still: the sound stops and the game sleeps until the tab is shown.
    document.addEventListener('visibilitychange', function() {
        if (q.audio) {
            if (document.hidden) {
                q.hiddenRunning = q.audio.state == 'running';
                q.audio.suspend();
            } else if (q.hiddenRunning) {
                q.audio.resume();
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
        // Typing into a field of the page (the on-screen keyboard's) is that field's.
        if (e.target && e.target.tagName == 'INPUT') return;
        const mine = !(e.ctrlKey || e.altKey || e.metaKey) && ![ 'F5', 'F11', 'F12' ].includes(e.key);
        if (mine) e.preventDefault();
        q.addKey(e.code, e.key,
                 (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) | (e.metaKey ? 8 : 0) |
                     (e.repeat ? 16 : 0));
    });
    // Letting go ends a key's repeats; the game needs it to tell a held key from a fresh press.
    window.addEventListener('keyup', function(e) {
        if (e.target && e.target.tagName == 'INPUT') return;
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

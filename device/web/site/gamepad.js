// The page's game pads: read only while one is connected (a page without a pad reads nothing),
// each button typed to the game as a key event of its own ("GamepadA" ... "GamepadRight"), the
// left stick as the d-pad, and a held direction repeating as a held key does. What each button
// does is the game's affair.
(function () {
    // The standard layout's buttons by number.
    const Buttons = {
        0: 'GamepadA',
        1: 'GamepadB',
        2: 'GamepadX',
        3: 'GamepadY',
        4: 'GamepadLeftShoulder',
        5: 'GamepadRightShoulder',
        8: 'GamepadBack',
        9: 'GamepadStart',
        12: 'GamepadUp',
        13: 'GamepadDown',
        14: 'GamepadLeft',
        15: 'GamepadRight',
    };
    const Directions = ['GamepadUp', 'GamepadDown', 'GamepadLeft', 'GamepadRight'];
    const RepeatDelay = 500;
    const RepeatEvery = 40;
    // The stick counts as held well over to one side, and as let go only near the middle.
    const StickOn = 0.5;
    const StickOff = 0.3;

    // `type(code, mods)` hands the game one key event: mods 16 for a repeat, 32 for a key let go.
    window.quadrilloGamepads = function (type) {
        const held = new Map(); // code -> when it next repeats
        const sticks = new Map(); // pad index -> the direction its stick holds
        let polling = false;

        function connected() {
            const pads = navigator.getGamepads ? navigator.getGamepads() : [];
            return Array.prototype.filter.call(pads, (pad) => pad && pad.connected);
        }
        function stickOf(pad) {
            const x = pad.axes[0] || 0;
            const y = pad.axes[1] || 0;
            const was = sticks.get(pad.index);
            if (was) {
                const along = { GamepadUp: -y, GamepadDown: y, GamepadLeft: -x, GamepadRight: x }[was];
                if (along > StickOff) return was;
            }
            if (Math.max(Math.abs(x), Math.abs(y)) < StickOn) return null;
            if (Math.abs(x) > Math.abs(y)) return x > 0 ? 'GamepadRight' : 'GamepadLeft';
            return y > 0 ? 'GamepadDown' : 'GamepadUp';
        }
        function poll() {
            const pads = connected();
            const now = performance.now();
            const down = new Set();
            for (const pad of pads) {
                for (const number in Buttons) {
                    const button = pad.buttons[number];
                    if (button && button.pressed) down.add(Buttons[number]);
                }
                const stick = stickOf(pad);
                if (stick) down.add(stick);
                sticks.set(pad.index, stick);
            }
            for (const code of down) {
                if (held.has(code)) continue;
                held.set(code, now + RepeatDelay);
                type(code, 0);
            }
            for (const [code, next] of held) {
                if (!down.has(code)) {
                    held.delete(code);
                    type(code, 32);
                } else if (Directions.includes(code) && next <= now) {
                    held.set(code, next + RepeatEvery > now ? next + RepeatEvery : now + RepeatEvery);
                    type(code, 16);
                }
            }
            polling = pads.length > 0;
            if (polling) requestAnimationFrame(poll);
            else sticks.clear();
        }
        function start() {
            if (polling) return;
            polling = true;
            requestAnimationFrame(poll);
        }
        window.addEventListener('gamepadconnected', start);
        if (connected().length > 0) start();
    };
})();

// The page: picks the edition from the address (?edition=16 or ?edition=4) and starts it.
(function () {
    const edition = new URLSearchParams(location.search).get('edition');
    if (edition !== '16' && edition !== '4') return; // the choice stays on the page

    const screen = document.getElementById('screen');
    const status = document.getElementById('status');
    document.getElementById('choice').hidden = true;
    screen.hidden = false;
    screen.focus();
    document.title = 'QUADRILLO (' + (edition === '16' ? '16 colours' : 'four colours') + ')';

    function say(text) {
        status.textContent = text;
        status.hidden = !text;
    }

    window.Module = {
        canvas: screen,
        // ?edition=16&reduce-flashing: the calmer flashes, as the desktop's option gives them.
        arguments: new URLSearchParams(location.search).has('reduce-flashing') ? ['--reduce-flashing'] : [],
        onMessage: (text) => say(text),
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
        onPresent: () => { window.quadrilloPresents = (window.quadrilloPresents || 0) + 1; },
        onGameEnd: (code) => {
            window.quadrilloEnded = code;
            say('The game has ended. Reload the page to play again.');
        },
        onAbort: (what) => say('The game stopped: ' + what),
    };
    const script = document.createElement('script');
    script.src = 'quadrillo' + edition + '.js';
    script.onerror = () => say('The game could not be loaded (quadrillo' + edition + '.js).');
    document.body.appendChild(script);
})();

// Plays the page in headless Chromium: title, menu, level 1 solved, level 2's intro, a saved
// game kept across a reload; the page as an app (installable, played offline, its saves
// exported and imported); tabs saving into one folder; a save the browser's storage refuses, a
// refused first visit, storage that never answers; a hidden tab, a phone played by touch (a
// composing keyboard, both orientations), a game pad, and the page's failures in plain words.
// Every picture is read back from the page and compared with the headless runner's picture of
// the same moment.
//
// node browser-test.mjs --site build-web/site --bin build/bin --levels data/levels.txt
//      --out build-web/browser-test [--only main,tabs,storage,phone,pad,failures,four]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const options = {
    site: 'build-web/site',
    bin: 'build/bin',
    levels: 'data/levels.txt',
    out: 'build-web/browser-test',
    chromium: '/usr/bin/chromium',
    // Parts to run, for working on one of them: main, tabs, storage, phone, failures, four.
    only: '',
};
for (let i = 2; i < process.argv.length; i += 2) {
    const name = process.argv[i].replace(/^--/, '');
    if (!(name in options) || i + 1 >= process.argv.length) {
        console.error(`browser test: unknown or incomplete option ${process.argv[i]}`);
        process.exit(2);
    }
    options[name] = process.argv[i + 1];
}
for (const name of ['site', 'bin', 'levels', 'out']) options[name] = path.resolve(options[name]);
const wanted = (part) => !options.only || options.only.split(',').includes(part);

const started = Date.now();
let checks = 0;
fs.rmSync(options.out, { recursive: true, force: true });
fs.mkdirSync(options.out, { recursive: true });
const expectedDir = fs.mkdtempSync(path.join(os.tmpdir(), 'quadrillo-expected-'));
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

function fail(message) {
    throw new Error(message);
}

// ---- the solutions: the "solution" line after each level in the source (u d l r)

function solutionOf(level) {
    const source = fs.readFileSync(options.levels, 'utf8').split('\n');
    let current = 0;
    for (const line of source) {
        const words = line.trim().split(/\s+/);
        if (words[0] === 'level') current = Number(words[1]);
        else if (words[0] === 'solution' && current === level && words[1]) return words[1].toUpperCase();
    }
    fail(`no solution of level ${level} in ${options.levels}`);
}

// The passwords, from the game's own table ("" first: there is no level 0).
function passwordOf(level) {
    const table = fs.readFileSync(path.join(path.dirname(options.levels), '../game/PasswordTable.cpp'), 'utf8');
    const words = [...table.matchAll(/"([a-z]*)"/g)].map((m) => m[1]);
    if (words[0] !== '' || !words[level]) fail(`no password of level ${level} in game/PasswordTable.cpp`);
    return words[level];
}

const MoveKeys = { U: ['up', 'ArrowUp'], D: ['down', 'ArrowDown'], L: ['left', 'ArrowLeft'], R: ['right', 'ArrowRight'] };
const level1 = solutionOf(1);
const level2 = solutionOf(2);
const level2First = level2[0];

// ---- the headless runner's pictures of the same moments

// Runs the runner in a folder of its own (or in `folder`, to go on with its files); its pictures
// land in the expected folder.
function harness(edition, script, folder = fs.mkdtempSync(path.join(expectedDir, 'run-'))) {
    execFileSync(path.join(options.bin, 'quadrillo-harness'), ['--edition', edition, '--dir', folder, '-'],
                 { input: script.join('\n') + '\n', cwd: expectedDir, stdio: ['pipe', 'ignore', 'inherit'] });
    return folder;
}

const toLevel2 = ['key b', 'shot password.png', 'key enter', 'shot intro1.png', 'key space', 'shot board1.png',
                  ...[...level1].map((m) => `key ${MoveKeys[m][0]}`), 'shot intro2.png', 'key space',
                  'shot board2.png', `key ${MoveKeys[level2First][0]}`, 'shot moved2.png'];
const saved = harness('16', ['shot menu16.png', ...toLevel2, 'key s', 'shot save-question.png', 'key a',
                             'shot saved2.png', 'end']);
harness('16', ['key b', 'key enter', 'key space', 'key l', 'key a', 'shot loaded-intro.png', 'key space',
               'shot loaded.png', ...[...level2.slice(1)].map((m) => `key ${MoveKeys[m][0]}`), 'shot intro3.png',
               'end'], saved);
// The player blinks until the question stops the game: either picture may be the one shown.
harness('16', [...toLevel2, 'wait 500', 'key s', 'shot save-question-blink.png', 'key a', 'shot saved2-blink.png',
               'end']);
harness('4', ['shot menu4.png', 'key q', 'shot quit4.png', 'end']);
// A save the disk refuses in level 1: the disk error, then play going on (either blink phase).
const [level1First, level1Second] = [MoveKeys[level1[0]][0], MoveKeys[level1[1]][0]];
for (const [suffix, wait] of [['', []], ['-blink', ['wait 500']]])
    harness('16', ['key b', 'key enter', 'key space', `key ${level1First}`, 'disk full', ...wait, 'key s', 'key a',
                   `shot save-refused${suffix}.png`, 'key x', `key ${level1Second}`, `shot refused-moved${suffix}.png`,
                   'end']);
// Several tabs saving into one folder: slots a and c to e in the 16-colour edition, b in the
// four-colour one, all at level 1's start; the saved-games file after each save, as one game
// after another makes it in one folder.
const sharedFolder = fs.mkdtempSync(path.join(expectedDir, 'shared-'));
const savesAfter = {};
const saveIn = (edition, letters, shots = []) => {
    const wait = (letter) => [`key s`, 'wait 300', `key ${letter}`, 'wait 300', 'key x'];
    for (const letter of letters) {
        harness(edition, ['key b', 'key enter', 'key space', ...wait(letter), ...shots, 'end'], sharedFolder);
        savesAfter[letter] = fs.readFileSync(path.join(sharedFolder, 'QUADRSAV.LEV'));
        shots = [];
    }
};
saveIn('16', ['a']);
saveIn('4', ['b']);
saveIn('16', ['c', 'd', 'e']);
harness('4', ['key b', 'shot password-4.png', 'key enter', 'shot intro1-4.png', 'key space', 'shot board1-4.png',
              'key l', 'key e', 'shot loaded-e4.png', 'end'], sharedFolder);

// ---- a static server for the page and the expected pictures

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css',
                '.png': 'image/png', '.webmanifest': 'application/manifest+json' };
// While `offline`, the site's files are not served: the connection is dropped as a lost network
// would (the expected pictures are still served: they are the test's, not the page's).
let offline = false;
const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    if (offline && !url.pathname.startsWith('/expected/')) {
        request.socket.destroy();
        return;
    }
    // /missing/... serves the site without its .wasm files, /corrupt/... with damaged ones,
    // /stall/... with the first 64 KB of each and then nothing more.
    const broken = /^\/(missing|corrupt|stall)\//.exec(url.pathname);
    if (broken) url.pathname = url.pathname.slice(broken[0].length - 1);
    if (broken && broken[1] === 'stall' && url.pathname.endsWith('.wasm')) {
        const data = fs.readFileSync(path.join(options.site, url.pathname.slice(1)));
        response.writeHead(200, { 'content-type': 'application/wasm', 'content-length': data.length,
                                  'cache-control': 'no-store' });
        response.write(data.subarray(0, 65536));
        return; // the rest never comes (the connection ends with the server)
    }
    if (broken && url.pathname.endsWith('.wasm')) {
        response.writeHead(broken[1] === 'missing' ? 404 : 200, { 'content-type': 'application/wasm' });
        response.end(broken[1] === 'missing' ? undefined : 'not a program at all');
        return;
    }
    const [root, rest] = url.pathname.startsWith('/expected/')
        ? [expectedDir, url.pathname.slice('/expected/'.length)] : [options.site, url.pathname.slice(1)];
    const file = path.join(root, decodeURIComponent(rest) || 'index.html');
    if (!file.startsWith(path.resolve(root)) && !file.startsWith(root)) {
        response.writeHead(403);
        response.end();
        return;
    }
    fs.readFile(file, (error, data) => {
        if (error) {
            response.writeHead(404);
            response.end();
            return;
        }
        response.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream',
                                  'cache-control': 'no-store' });
        response.end(data);
    });
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const origin = `http://127.0.0.1:${server.address().port}`;

// ---- the browser

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quadrillo-profile-'));
const browser = await puppeteer.launch({
    executablePath: options.chromium,
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
});
const consoleLines = [];
// What the page says on the console (warnings and errors); a normal load says nothing.
let complaints = [];
function watch(p) {
    p.on('console', (m) => {
        consoleLines.push(m.text());
        if (m.type() === 'warn' || m.type() === 'warning' || m.type() === 'error')
            complaints.push(`${m.type()}: ${m.text()}`);
    });
    p.on('pageerror', (e) => {
        consoleLines.push('page error: ' + e.message);
        complaints.push('page error: ' + e.message);
    });
    return p;
}
let page = watch(await browser.newPage());
await page.setViewport({ width: 960, height: 720 });

async function keep(name) {
    await page.screenshot({ path: path.join(options.out, name + '.png') });
    const data = await page.evaluate(() => Module.quadrilloPage && Module.quadrilloPage.toDataURL('image/png'));
    if (data) fs.writeFileSync(path.join(options.out, name + '-canvas.png'), Buffer.from(data.split(',')[1], 'base64'));
}

// Compares the page's picture with an expected one, exactly or up to a change of palette (the
// menu cycles its colours); the first differing pixel, or null when they agree.
async function difference(name, anyPalette) {
    return page.evaluate(async (url, anyPalette) => {
        const c = Module.quadrilloPage;
        if (!c || !c.width) return 'nothing shown yet';
        const cache = (window.expectedPictures = window.expectedPictures || {});
        if (!cache[url]) {
            const blob = await (await fetch(url)).blob();
            const bitmap = await createImageBitmap(blob, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
            const scratch = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d', { willReadFrequently: true });
            scratch.drawImage(bitmap, 0, 0);
            cache[url] = scratch.getImageData(0, 0, bitmap.width, bitmap.height);
        }
        const want = cache[url];
        if (c.width !== want.width || c.height !== want.height)
            return `size ${c.width}x${c.height}, expected ${want.width}x${want.height}`;
        // Read through a canvas of the test's own, so that the page's is left as the game made it.
        if (!window.readback || window.readback.canvas.width !== c.width || window.readback.canvas.height !== c.height)
            window.readback = new OffscreenCanvas(c.width, c.height).getContext('2d', { willReadFrequently: true });
        window.readback.drawImage(c, 0, 0);
        const have = window.readback.getImageData(0, 0, c.width, c.height).data;
        // In any palette: each expected colour stands for one colour of the page, and no two for
        // the same one (a blank page is no menu in a black palette).
        const colours = new Map(), taken = new Map();
        for (let i = 0; i < have.length; i += 4) {
            const w = (want.data[i] << 16) | (want.data[i + 1] << 8) | want.data[i + 2];
            const h = (have[i] << 16) | (have[i + 1] << 8) | have[i + 2];
            let wanted = w;
            if (anyPalette) {
                if (!colours.has(w) && !taken.has(h)) {
                    colours.set(w, h);
                    taken.set(h, w);
                }
                wanted = colours.has(w) ? colours.get(w) : -1;
            }
            if (h !== wanted) {
                const x = (i / 4) % c.width, y = Math.floor(i / 4 / c.width);
                const hex = (v) => '#' + v.toString(16).padStart(6, '0');
                return `pixel (${x},${y}) is ${hex(h)}, expected ${wanted < 0 ? 'another colour' : hex(wanted)}`;
            }
        }
        return null;
    }, `/expected/${name}`, anyPalette);
}

// Waits until the page shows the runner's picture (or its other blink phase, `also`), then lets
// the game settle into its wait.
async function expectPicture(name, { anyPalette = false, timeout = 20000, also = null } = {}) {
    const until = Date.now() + timeout;
    let last = null;
    for (;;) {
        last = await difference(name, anyPalette);
        if (last === null || (also && (await difference(also, anyPalette)) === null)) break;
        if (Date.now() > until) {
            await keep('failed-' + name.replace('.png', ''));
            fail(`the page never showed ${name}${anyPalette ? ' (in any palette)' : ''}: ${last}`);
        }
        await sleep(50);
    }
    ++checks;
    await sleep(400); // the screen has been built; keys typed from now on are kept
    await keep(name.replace('.png', ''));
}

async function press(...keys) {
    for (const key of keys) await page.keyboard.press(key);
}

// From the menu through the password screen and level 1's intro to its board (the pictures'
// names end in `suffix`: "-4" in the four-colour edition).
// The keys are B, Enter and Space unless `keys` gives others (a pad's buttons, with `key`).
async function enterLevel1(suffix = '', key = press, keys = ['b', 'Enter', 'Space']) {
    await key(keys[0]);
    await expectPicture(`password${suffix}.png`);
    await key(keys[1]);
    await expectPicture(`intro1${suffix}.png`);
    await key(keys[2]);
    await expectPicture(`board1${suffix}.png`);
}

async function waitForMenu(edition) {
    // The title comes first: something is drawn before the menu is there.
    const until = Date.now() + 20000;
    while (!(await page.evaluate(() => window.quadrilloPresents > 0))) {
        if (Date.now() > until) fail('the title never showed');
        await sleep(50);
    }
    await keep(`title${edition}`);
    ++checks;
    await expectPicture(`menu${edition}.png`, { anyPalette: true, timeout: 30000 });
}

async function measurePace(when) {
    const tonesAt = async () => page.evaluate(() => ({ ...(Module.quadrilloTones || { entries: 0, seconds: 0 }),
                                                        now: performance.now() }));
    const before = await tonesAt();
    await sleep(4000);
    const after = await tonesAt();
    const wall = (after.now - before.now) / 1000;
    const pace = (after.seconds - before.seconds) / wall;
    const entries = (after.entries - before.entries) / wall;
    console.log(`browser test: ${when}, the menu music plays ${pace.toFixed(3)} s a second (${entries.toFixed(1)} notes a second)`);
    // The pace is printed for a reader to judge; the test only asks that the music goes on, as a
    // busy machine may hold the page back for a while.
    if (!(after.entries > before.entries && after.seconds > before.seconds)) fail(`${when}, the menu music stands still`);
    ++checks;
}

// From level 2's intro: its board, its first move, and the game saved in slot A, the keys
// given by `key` (a name as puppeteer knows it) and the slot's letter by `letter`.
async function saveInLevel2(key, letter) {
    await key('Space');
    await expectPicture('board2.png');
    await key(MoveKeys[level2First][1]);
    await expectPicture('moved2.png');
    await key('s');
    await expectPicture('save-question.png', { also: 'save-question-blink.png' });
    await letter('a');
    await expectPicture('saved2.png', { also: 'saved2-blink.png' });
}

function expectQuietConsole(when) {
    if (complaints.length) fail(`${when} put warnings or errors on the console:\n  ${complaints.join('\n  ')}`);
    ++checks;
}

async function holdsStillWhileHidden() {
    const state = () => page.evaluate(() => ({ presents: window.quadrilloPresents,
                                               seconds: (Module.quadrilloTones || { seconds: 0 }).seconds }));
    const other = await browser.newPage();
    await other.bringToFront();
    if (!(await page.evaluate(() => document.hidden))) fail('the tab did not become hidden');
    await sleep(500); // what was under way settles
    const hidden = await state();
    await sleep(2500);
    const still = await state();
    if (still.presents !== hidden.presents || still.seconds !== hidden.seconds)
        fail(`a hidden tab went on: ${JSON.stringify(hidden)} then ${JSON.stringify(still)}`);
    ++checks;
    await page.bringToFront();
    await other.close();
    await sleep(2000);
    const shown = await state();
    if (!(shown.presents > still.presents && shown.seconds > still.seconds))
        fail(`the menu did not go on when the tab was shown again: ${JSON.stringify(shown)}`);
    ++checks;
}

// A visit in a browser context of its own, whose storage quota is set before the page loads.
async function freshVisit(quotaSize) {
    const context = await browser.createBrowserContext();
    page = watch(await context.newPage());
    await page.setViewport({ width: 960, height: 720 });
    const storage = await page.createCDPSession();
    if (quotaSize) await storage.send('Storage.overrideQuotaForOrigin', { origin, quotaSize });
    await page.goto(`${origin}/?edition=16`);
    await waitForMenu(16);
    return { context, storage };
}

async function refusedVisit() {
    const { context } = await freshVisit(1024);
    const notice = await page.evaluate(() => !document.getElementById('notice').hidden &&
                                              document.getElementById('notice-text').textContent);
    if (!notice || !/saved games/.test(notice)) fail(`no notice that saves will not last: ${notice}`);
    const said = consoleLines.length;
    await sleep(3000);
    const storm = consoleLines.slice(said).filter((l) => /QUADRILLO/.test(l));
    if (storm.length) fail(`the refused write was tried again while the menu waited:\n  ${storm.join('\n  ')}`);
    await page.click('#notice-close');
    if (!(await page.evaluate(() => document.getElementById('notice').hidden))) fail('the notice did not close');
    checks += 3;
    await enterLevel1(); // playable from memory
    await press(MoveKeys[level1[0]][1], 's');
    await sleep(800);
    await press('a');
    await expectPicture('save-refused.png', { also: 'save-refused-blink.png' });
    await press('x', MoveKeys[level1[1]][1]);
    await expectPicture('refused-moved.png', { also: 'refused-moved-blink.png' });
    await context.close();
    complaints = [];
}

// Every control of the page a finger can hit (44 px each way at least), inside the visible
// area, and none over the picture.
async function controlsBesidePicture(setup) {
    const bad = await page.evaluate(() => {
        const picture = document.getElementById('screen').getBoundingClientRect();
        const wrong = [];
        for (const b of document.querySelectorAll('#game button')) {
            const r = b.getBoundingClientRect();
            if (!r.width) continue; // not shown
            const over = r.left < picture.right && r.right > picture.left && r.top < picture.bottom && r.bottom > picture.top;
            if (r.width < 44 || r.height < 44 || over || r.bottom > innerHeight || r.right > innerWidth)
                wrong.push(`${b.getAttribute('aria-label') || b.textContent} ${Math.round(r.width)}x${Math.round(r.height)}` +
                           ` at ${Math.round(r.left)},${Math.round(r.top)}${over ? ' over the picture' : ''}`);
        }
        return wrong;
    });
    if (bad.length) fail(`on ${setup}: ${bad.join('; ')}`);
    ++checks;
}

// Holds something down for 1.5 s (`hold`, then `letGo`): the page must type one press, then
// repeats as a held key does, then the key let go.
async function expectHeldRepeats(what, hold, letGo) {
    await page.evaluate(() => {
        window.typedKeys = [];
        const type = Module.quadrilloKey;
        Module.quadrilloKey = (code, key, mods) => {
            typedKeys.push(mods);
            type(code, key, mods);
        };
    });
    await hold();
    await sleep(1500);
    await letGo();
    await sleep(300);
    const typed = await page.evaluate(() => typedKeys);
    const repeats = typed.filter((mods) => mods === 16).length;
    if (typed[0] !== 0 || typed[typed.length - 1] !== 32 || repeats < 10 || repeats + 2 !== typed.length)
        fail(`a held ${what} typed ${JSON.stringify(typed)}`);
    ++checks;
}

async function playByTouch() {
    const context = await browser.createBrowserContext();
    page = watch(await context.newPage());
    await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
    await page.goto(`${origin}/?edition=16`);
    await waitForMenu(16);
    const box = await page.evaluate(() => {
        const r = (id) => document.getElementById(id).getBoundingClientRect();
        return { screen: r('screen'), move: r('pad-move'), keys: r('pad-keys') };
    });
    // Portrait: the picture across the whole width, the controls below it.
    if (box.screen.width < 380 || box.move.top < box.screen.bottom - 1 || box.keys.top < box.screen.bottom - 1 ||
        box.move.height === 0 || box.keys.height === 0)
        fail(`the controls are not below the picture: ${JSON.stringify(box)}`);
    ++checks;
    await controlsBesidePicture('a phone held upright');
    // Held sideways: the picture takes the whole height, the controls share the sides.
    await page.setViewport({ width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
    await sleep(300);
    const sideways = await page.evaluate(() => document.getElementById('screen').getBoundingClientRect().height);
    if (sideways < 390 - 12) fail(`a phone held sideways shows the picture ${sideways} px high of 390`);
    ++checks;
    await controlsBesidePicture('a phone held sideways');
    await keep('phone-sideways');
    await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
    await sleep(300);
    const tap = async (...keys) => {
        for (const key of keys) {
            const code = /^[a-z]$/.test(key) ? 'Key' + key.toUpperCase() : key;
            const selector = key === 'keyboard' ? '#keyboard' : `.pad button[data-key="${code}"]:not([data-shift])`;
            await (await page.$(selector)).tap();
        }
    };
    const typeOnKeyboard = async (text) => {
        await tap('keyboard');
        for (const c of text) await page.keyboard.sendCharacter(c);
    };
    await tap('b');
    await expectPicture('password.png');
    // A keyboard that composes (as phone keyboards do) fills the field letter by letter, then
    // commits the word: each letter reaches the game once, and the password opens level 2.
    await tap('keyboard');
    const ime = await page.createCDPSession();
    const word = passwordOf(2);
    for (let i = 1; i <= word.length; ++i)
        await ime.send('Input.imeSetComposition', { text: word.slice(0, i), selectionStart: i, selectionEnd: i });
    await ime.send('Input.insertText', { text: word });
    await ime.detach();
    await tap('Enter');
    await expectPicture('intro2.png');
    await tap('Space');
    await expectPicture('board2.png');
    // Giving up: the question, then a message that waits for any key, then the menu.
    await tap('Escape');
    await sleep(800);
    await tap('y');
    for (let i = 0; i < 20 && (await difference('menu16.png', true)) !== null; ++i) {
        await sleep(1000);
        await tap('Space');
    }
    await expectPicture('menu16.png', { anyPalette: true, timeout: 30000 });
    await tap('b');
    await expectPicture('password.png');
    await tap('Enter');
    await expectPicture('intro1.png');
    await tap('Space');
    await expectPicture('board1.png');
    await tap(...[...level1].map((m) => MoveKeys[m][1]));
    await expectPicture('intro2.png', { timeout: 30000 });
    await saveInLevel2(tap, typeOnKeyboard);
    // A held arrow types a press, then repeats as a held key does, until it is let go.
    let held = null;
    await expectHeldRepeats('arrow', async () => {
        held = await (await page.$('.pad button[data-key="ArrowLeft"]')).touchStart();
    }, () => held.end());
    await context.close();
}

// A game pad (a stubbed navigator.getGamepads in a visit of its own): level 1 begun and solved,
// level 2 saved, and after a reload the game loaded back and level 2 solved, every press on the
// pad; the pictures are those of the same moments played from the keyboard.
async function playByPad() {
    const context = await browser.createBrowserContext();
    page = watch(await context.newPage());
    await page.evaluateOnNewDocument(() => {
        const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
        window.testPad = { index: 0, id: 'test pad', connected: true, mapping: 'standard', timestamp: 0,
                           axes: [0, 0, 0, 0], buttons };
        Object.defineProperty(Navigator.prototype, 'getGamepads',
                              { configurable: true, value: () => [window.testPad, null, null, null] });
    });
    // The standard layout's numbers; each press is held for a few of the page's frames.
    const Pad = { a: 0, b: 1, x: 2, y: 3, lb: 4, rb: 5, back: 8, start: 9, U: 12, D: 13, L: 14, R: 15 };
    const pad = async (...buttons) => {
        for (const name of buttons) {
            await page.evaluate((n) => { testPad.buttons[n].pressed = true; }, Pad[name]);
            await sleep(60);
            await page.evaluate((n) => { testPad.buttons[n].pressed = false; }, Pad[name]);
            await sleep(60);
        }
    };
    const toLevel1 = async () => {
        await waitForMenu(16);
        await enterLevel1('', pad, ['a', 'start', 'a']);
    };
    await page.goto(`${origin}/?edition=16`);
    await toLevel1();
    await pad(...level1);
    await expectPicture('intro2.png', { timeout: 30000 });
    await pad('a');
    await expectPicture('board2.png');
    await pad(level2First);
    await expectPicture('moved2.png');
    await pad('lb');
    await expectPicture('save-question.png', { also: 'save-question-blink.png' });
    await pad('a'); // the unseen choice starts at A
    await expectPicture('saved2.png', { also: 'saved2-blink.png' });

    await page.reload();
    await toLevel1();
    await pad('rb', 'a');
    await expectPicture('loaded-intro.png');
    await pad('a');
    await expectPicture('loaded.png');
    await pad(...level2.slice(1));
    await expectPicture('intro3.png', { timeout: 60000 });
    // A held direction types a press, then repeats as a held key does, until it is let go.
    await expectHeldRepeats('d-pad', () => page.evaluate(() => { testPad.buttons[14].pressed = true; }),
                            () => page.evaluate(() => { testPad.buttons[14].pressed = false; }));
    await context.close();
}

async function failuresInPlainWords() {
    page = watch(await browser.newPage());
    await page.setViewport({ width: 960, height: 720 });
    const says = async (address, words) => {
        await page.goto(address);
        const until = Date.now() + 20000;
        let text = '';
        while (!words.test(text)) {
            if (Date.now() > until) fail(`${address} said "${text}", not ${words}`);
            await sleep(100);
            text = await page.evaluate(() => [...document.querySelectorAll('#loading-text, #status, #problem')]
                                                 .filter((e) => !e.hidden && !e.parentElement.hidden)
                                                 .map((e) => e.textContent).join(' '));
        }
        ++checks;
    };
    await says(`${origin}/missing/?edition=16`, /could not be loaded: the server has no quadrillo16.*wasm/);
    await says(`${origin}/corrupt/?edition=4`, /could not be started: .* is damaged/);
    await says(`${origin}/stall/?edition=16`, /64 of \d+ KB\. Nothing has come for a while/);
    await says(`file://${options.site}/index.html?edition=16`, /opened as a file/);
    await says(`file://${options.site}/index.html`, /opened as a file/);
    // Less motion asked for by the system: the calmer flashing, unless the address asks otherwise.
    await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
    for (const [query, calmer] of [['', true], ['&flashing', false]]) {
        await page.goto(`${origin}/?edition=16${query}`);
        const args = await page.evaluate(() => window.Module.arguments);
        if (args.includes('--reduce-flashing') !== calmer) fail(`with less motion asked for, ${query || 'no option'} gave ${args}`);
        ++checks;
    }
    await page.emulateMediaFeatures([]);
    complaints = [];
}

// ---- the data folder across tabs, and storage that never answers

// The saved-games file as the browser's storage holds it (null when there is none).
async function storedSaves(p) {
    return p.evaluate(() => new Promise((done, fail) => {
        const request = indexedDB.open('/data');
        request.onerror = () => fail(request.error);
        request.onsuccess = () => {
            const db = request.result;
            const get = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get('/data/QUADRSAV.LEV');
            get.onsuccess = () => {
                db.close();
                done(get.result ? Array.from(get.result.contents) : null);
            };
            get.onerror = () => fail(get.error);
        };
    }));
}

async function expectStoredSaves(p, letter, what) {
    const want = Array.from(savesAfter[letter]);
    const until = Date.now() + 15000;
    let have = null;
    for (;;) {
        have = await storedSaves(p);
        if (have && have.length === want.length && have.every((v, i) => v === want[i])) break;
        if (Date.now() > until) {
            await keep('failed-saves-' + letter);
            const differs = have ? have.findIndex((v, i) => v !== want[i]) : -1;
            fail(`${what}: the stored saved games are not those after slot ${letter} ` +
                 `(${have ? `${have.length} bytes, first difference at ${differs}` : 'no file'}; ${want.length} wanted)`);
        }
        await sleep(100);
    }
    ++checks;
}

// A page in a window of its own, so that it stays visible (a tab behind another holds still).
async function openTab(context, edition) {
    const cdp = await browser.target().createCDPSession();
    const { targetId } = await cdp.send('Target.createTarget', { url: 'about:blank', browserContextId: context.id,
                                                                 newWindow: true });
    await cdp.detach();
    const target = await browser.waitForTarget((t) => t._targetId === targetId);
    page = watch(await target.page());
    await page.setViewport({ width: 960, height: 720 });
    await page.goto(`${origin}/?edition=${edition}`);
    await waitForMenu(edition);
    return page;
}

// Three pages of one browser (two 16-colour, one four-colour), all opened before any of them
// saves, save into different slots of the one saved-games file, one after another and two at
// once: every slot stays, and a tab loads what another saved.
async function tabsShareTheFolder() {
    const context = await browser.createBrowserContext();
    const first = await openTab(context, 16);
    await enterLevel1();
    const four = await openTab(context, 4);
    await enterLevel1('-4');
    const second = await openTab(context, 16);
    await enterLevel1();
    // This tab hears nothing of the others' saves (it still tells them of its own): it must
    // still lose none of theirs.
    await second.evaluate(() => { quadrilloData.channel.onmessage = null; });
    const save = async (p, letter) => {
        await p.keyboard.press('s');
        await sleep(600);
        await p.keyboard.press(letter);
    };
    const dismiss = async (p) => {
        await sleep(600);
        await p.keyboard.press('x');
    };
    await save(first, 'a');
    await expectStoredSaves(first, 'a', 'a save in the first tab');
    await dismiss(first);
    await save(four, 'b');
    await expectStoredSaves(four, 'b', 'a save in the four-colour tab after one in the first');
    await dismiss(four);
    // Looking for a game in a slot never saved makes the saved-games file where there is none:
    // here, where this tab has not heard of the others' file. It must not replace theirs.
    await second.keyboard.press('l');
    await sleep(600);
    await second.keyboard.press('z');
    await dismiss(second);
    await sleep(600);
    await expectStoredSaves(second, 'b', 'a tab that had not heard of the saved games looked for one');
    await save(second, 'c');
    await expectStoredSaves(second, 'c', 'a save in a tab opened before the other two saved');
    await dismiss(second);
    // Two saves at once: the save lock holds across the tabs, and each reads the other's slot.
    await Promise.all([first.keyboard.press('s'), second.keyboard.press('s')]);
    await sleep(600);
    await Promise.all([first.keyboard.press('d'), second.keyboard.press('e')]);
    const want = Array.from(savesAfter.e);
    const until = Date.now() + 15000;
    for (;;) {
        const have = await storedSaves(first);
        // Either order leaves the same file: slots d and e hold the same game.
        if (have && have.length === want.length && have.every((v, i) => v === want[i])) break;
        if (Date.now() > until) fail('two tabs saving at once lost a slot');
        await sleep(100);
    }
    ++checks;
    // The four-colour tab loads slot e, saved by another tab after it last saved.
    page = four;
    await dismiss(four);
    await press('l', 'e');
    await expectPicture('loaded-e4.png');
    await context.close();
    complaints = [];
}

// A browser whose storage never answers: an open at the start ends in the notice and play from
// memory; a write during a save ends in the game's own "Disk error", each within its limit.
async function storageThatNeverAnswers() {
    let context = await browser.createBrowserContext();
    page = watch(await context.newPage());
    await page.setViewport({ width: 960, height: 720 });
    await page.evaluateOnNewDocument(() => {
        IDBFactory.prototype.open = function() {
            window.storageAskedAt = window.storageAskedAt || performance.now();
            return {}; // a request that never succeeds nor fails
        };
    });
    await page.goto(`${origin}/?edition=16`);
    const until = Date.now() + 30000;
    let shown = null;
    while (!(shown = await page.evaluate(() => !document.getElementById('notice').hidden &&
                                               [performance.now() - window.storageAskedAt,
                                                document.getElementById('notice-text').textContent]))) {
        if (Date.now() > until) fail('a storage that never opens left the page without its notice');
        await sleep(100);
    }
    const [openMillis, notice] = shown;
    if (!/saved games/.test(notice) || openMillis > 6000)
        fail(`a storage that never opens: after ${openMillis.toFixed(0)} ms the notice "${notice}"`);
    console.log(`browser test: a storage that never opens gives its notice after ${(openMillis / 1000).toFixed(1)} s`);
    ++checks;
    await waitForMenu(16);
    await press('Escape'); // the notice closes from the keyboard, and the game does not see the key
    if (!(await page.evaluate(() => document.getElementById('notice').hidden))) fail('Esc did not close the notice');
    ++checks;
    await enterLevel1(); // played from memory
    await context.close();

    context = await browser.createBrowserContext();
    page = watch(await context.newPage());
    await page.setViewport({ width: 960, height: 720 });
    await page.goto(`${origin}/?edition=16`);
    await waitForMenu(16);
    await enterLevel1();
    await press(MoveKeys[level1[0]][1]);
    // From now on every write is taken and never completes.
    await page.evaluate(() => {
        const transaction = IDBDatabase.prototype.transaction;
        IDBDatabase.prototype.transaction = function(names, mode) {
            if (mode !== 'readwrite') return transaction.apply(this, arguments);
            return { objectStore: () => ({ put() {}, delete() {} }), abort() {} };
        };
    });
    await press('s');
    await sleep(800);
    const asked = Date.now();
    await press('a');
    await expectPicture('save-refused.png', { also: 'save-refused-blink.png', timeout: 15000 });
    const saveMillis = Date.now() - asked - 400; // expectPicture lets the screen settle 400 ms
    if (saveMillis > 7000) fail(`a write that never completes held the save ${saveMillis} ms before "Disk error"`);
    console.log(`browser test: a write that never completes ends in "Disk error" after ${(saveMillis / 1000).toFixed(1)} s`);
    ++checks;
    await press('x', MoveKeys[level1[1]][1]);
    await expectPicture('refused-moved.png', { also: 'refused-moved-blink.png' });
    await context.close();
    complaints = [];
}

// ---- the page as an app: offline, installable, the saves carried in a file

async function acceptedAsAnApp() {
    const cdp = await page.createCDPSession();
    const manifest = await cdp.send('Page.getAppManifest');
    if (!manifest.url || manifest.errors.length) fail(`the manifest: ${JSON.stringify(manifest.errors)}`);
    const parsed = JSON.parse(manifest.data);
    const sizes = parsed.icons.map((i) => i.sizes);
    for (const size of ['180x180', '192x192', '512x512'])
        if (!sizes.includes(size)) fail(`the manifest has no ${size} icon: ${sizes}`);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    if (installabilityErrors.length) fail(`Chromium would not install the page: ${JSON.stringify(installabilityErrors)}`);
    const worker = await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.ready;
        return registration.active && registration.active.state;
    });
    if (worker !== 'activated') fail(`the service worker is ${worker}`);
    checks += 3;
    await cdp.detach();
}

// With the server gone, a reload still starts the game from the kept copy, and it plays.
async function playsOffline() {
    // The worker has kept every file once it is active; until it controls this page, a reload
    // brings it in.
    await page.evaluate(() => navigator.serviceWorker.ready);
    offline = true;
    try {
        await page.reload();
        await waitForMenu(16);
        await enterLevel1();
        await press(MoveKeys[level1[0]][1]);
        ++checks;
    } finally {
        offline = false;
    }
    complaints = complaints.filter((c) => !/ERR_CONNECTION|Failed to load resource/.test(c));
}

// The page's export of the data folder, imported into another browser's: the same folder. A
// damaged file is refused with a sentence, and a file that differs is replaced only when the
// player agrees.
async function savesCarried() {
    const exported = await page.evaluate(() => window.quadrilloExport());
    const files = JSON.parse(exported).files;
    if (!files.some((f) => f.name === 'QUADRSAV.LEV')) fail(`the export holds no saved games: ${files.map((f) => f.name)}`);
    const context = await browser.createBrowserContext();
    const other = watch(await context.newPage());
    const saved = page;
    page = other;
    await page.setViewport({ width: 960, height: 720 });
    await page.goto(`${origin}/?edition=4`);
    await waitForMenu(4);
    const importing = (text, agree) => page.evaluate((text, agree) =>
        window.quadrilloImport(text, () => agree).catch((e) => 'refused: ' + e.message), text, agree);
    const damaged = exported.replace(/"data": "(.)/, (m, c) => `"data": "${c === 'A' ? 'B' : 'A'}`);
    const refused = await importing(damaged, true);
    if (!/^refused: .*damaged/.test(refused)) fail(`a damaged file was not refused: ${refused}`);
    const own = await page.evaluate(() => window.quadrilloExport());
    // A folder whose saved games differ: kept unless the player agrees.
    const changed = JSON.parse(exported);
    await page.evaluate(() => FS.writeFile('/data/QUADRSAV.LEV', new Uint8Array([1, 2, 3])));
    const kept = await importing(exported, false);
    const afterNo = await page.evaluate(() => Array.from(FS.readFile('/data/QUADRSAV.LEV')));
    if (!/Nothing was imported/.test(kept) || afterNo.join() !== '1,2,3')
        fail(`a file was replaced without asking: ${kept}`);
    const said = await importing(exported, true);
    if (!/^Imported/.test(said)) fail(`the import said: ${said}`);
    // Kept by the browser: the reloaded page exports what was imported.
    await page.reload();
    await waitForMenu(4);
    const again = JSON.parse(await page.evaluate(() => window.quadrilloExport()));
    const names = (b) => b.files.map((f) => f.name + ':' + f.sha256).join(' ');
    if (names(again) !== names(changed)) fail(`the imported folder differs:\n  ${names(again)}\n  ${names(changed)}`);
    if (!own) fail('no export before the import');
    checks += 4;
    await context.close();
    page = saved;
}

// The page's switch for the on-screen controls, on a desktop: shown, kept across a reload,
// hidden again; the picture stays clear of them and of the page's own buttons.
async function controlsSwitched() {
    const shown = () => page.evaluate(() => !document.getElementById('pad-move').hidden &&
                                            document.getElementById('game').classList.contains('touch'));
    const toggle = async () => {
        await page.click((await shown()) ? '#pad-move .tools-open' : '#side .tools-open');
        await page.click('#tools-controls');
    };
    if (await shown()) fail('a desktop shows the on-screen controls unasked');
    await toggle();
    if (!(await shown())) fail('the switch did not show the on-screen controls');
    await page.reload();
    await waitForMenu(16);
    if (!(await shown())) fail('the on-screen controls were not kept across a reload');
    await controlsBesidePicture('a desktop with the on-screen controls');
    await toggle();
    if (await shown()) fail('the switch did not hide the on-screen controls');
    checks += 4;
}

let failure = null;
try {
  if (wanted('main')) {
    await page.goto(`${origin}/?edition=16`);
    await waitForMenu(16);

    // The menu is paced by the full tone queue: the music must play in real time, both on the
    // page's clock before the first key and through the audio device after it (a key the menu
    // does not know starts the sound).
    await measurePace('before the first key');
    await press('x');
    await sleep(500);
    const audio = await page.evaluate(() => Module.quadrilloWeb.audio ? Module.quadrilloWeb.audio.state : 'none');
    // The sound card takes the tone player's samples now, not the page's silent clock.
    if (!(await page.evaluate(() => Module.quadrilloWeb.sounding()))) fail('the sound did not start');
    ++checks;
    await measurePace(`with the sound ${audio}`);
    await enterLevel1();
    // The whole solution typed at once: no key may be lost. The last key is held down through
    // the level's end: its repeats must neither pass the next level's intro (its password is
    // shown nowhere else) nor move in level 2.
    const moves = [...level1].map((m) => MoveKeys[m][1]);
    await press(...moves.slice(0, -1));
    const held = moves[moves.length - 1];
    const repeat = async () => {
        for (let i = 0; i < 10; ++i) {
            await sleep(30);
            await page.keyboard.down(held); // a key already down: the browser calls it a repeat
        }
    };
    await page.keyboard.down(held);
    await repeat();
    await sleep(300);
    await keep('completion');
    await expectPicture('intro2.png', { timeout: 30000 });
    await repeat();
    await sleep(1000);
    const after = await difference('intro2.png', false);
    if (after !== null) fail(`the repeats of a held key passed level 2's intro: ${after}`);
    ++checks;
    await page.keyboard.up(held);
    await saveInLevel2(press, press);

    // Closing the tab now must lose nothing: the game was saved before "saved" was shown.
    await page.reload();
    await waitForMenu(16);
    await enterLevel1();
    await press('l', 'a');
    await expectPicture('loaded-intro.png');
    await press('Space');
    await expectPicture('loaded.png');
    // The rest of level 2 typed at once, faster than the moves are drawn.
    await press(...[...level2.slice(1)].map((m) => MoveKeys[m][1]));
    await expectPicture('intro3.png', { timeout: 30000 });

    // Everything so far was a normal visit: nothing was said on the console.
    expectQuietConsole('a normal visit');

    // An app: installable, offline after one visit, its saves carried to another browser.
    await acceptedAsAnApp();
    await playsOffline();
    await savesCarried();
    await controlsSwitched();
    expectQuietConsole('the page as an app');

    // A hidden tab holds still (no music, no pictures) and goes on when it is shown again.
    await page.goto(`${origin}/?edition=16`);
    await waitForMenu(16);
    await press('x');
    await holdsStillWhileHidden();
  }

  if (wanted('tabs')) {
    // Tabs share one data folder: nothing one saves is lost by another.
    await tabsShareTheFolder();
  }

  if (wanted('storage')) {
    // A first visit whose storage quota refuses every write: the game plays from memory, with
    // one notice that can be closed and no stream of retries, and a save ends in the game's own
    // disk error with play going on.
    await refusedVisit();
    // A storage that never answers, at the start and during a save.
    await storageThatNeverAnswers();
  }

  if (wanted('phone')) {
    // A phone: level 1 solved by taps, a password composed on the system keyboard, a game saved.
    await playByTouch();
    expectQuietConsole('a visit from a phone');
  }

  if (wanted('pad')) {
    // A game pad: a level solved, a game saved and loaded, by pad alone.
    await playByPad();
    expectQuietConsole('a visit with a game pad');
  }

  if (wanted('failures')) {
    // What a player sees when the game cannot load, in plain words.
    await failuresInPlainWords();
  }

  if (wanted('four')) {
    // The other edition, from its title to the farewell.
    page = watch(await browser.newPage());
    await page.setViewport({ width: 960, height: 720 });
    await page.goto(`${origin}/?edition=4`);
    await waitForMenu(4);
    await press('q');
    await expectPicture('quit4.png', { anyPalette: true });
    await press('y');
    const until = Date.now() + 10000;
    while (!(await page.evaluate(() => window.quadrilloEnded === 0 && Module.quadrilloPage.width === 640))) {
        if (Date.now() > until) fail('the four-colour edition did not end with the farewell and status 0');
        await sleep(50);
    }
    ++checks;
    await keep('farewell4');
    // The page after the game: a way back into it.
    if (!(await page.evaluate(() => !document.getElementById('ended').hidden &&
                                    document.activeElement === document.getElementById('play-again'))))
        fail('the page after the game offers no way to play again');
    ++checks;
    expectQuietConsole('the four-colour edition');
  }
} catch (error) {
    failure = error;
}
await browser.close();
server.closeAllConnections();
server.close();
fs.rmSync(profile, { recursive: true, force: true });
fs.rmSync(expectedDir, { recursive: true, force: true });
const worrying = consoleLines.filter((l) => /error|abort|QUADRILLO:/i.test(l));
if (worrying.length) console.log('browser test: the page said:\n  ' + worrying.join('\n  '));
const seconds = ((Date.now() - started) / 1000).toFixed(1);
if (failure) {
    console.error(`browser test FAILED after ${checks} checks (${seconds} s): ${failure.message}`);
    console.error(`browser test: pictures in ${options.out}`);
    console.log(`browser: ${checks} passed, 1 failed`);
    process.exit(1);
}
console.log(`browser test passed: ${checks} checks in ${seconds} s; pictures in ${options.out}`);
console.log(`browser: ${checks} passed, 0 failed`);

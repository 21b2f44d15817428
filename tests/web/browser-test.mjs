// Plays the page in headless Chromium: title, menu, level 1 solved, level 2's intro, a saved
// game kept across a reload; a save the browser's storage refuses, a refused first visit, a
// hidden tab, a phone played by touch, and the page's failures in plain words. Every picture is
// read back from the page and compared with the headless runner's picture of the same moment.
//
// node browser-test.mjs --site build-web/site --bin build/bin --levels data/levels.txt
//      --out build-web/browser-test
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
    const table = fs.readFileSync(path.join(path.dirname(options.levels), '../play/PasswordTable.cpp'), 'utf8');
    const words = [...table.matchAll(/"([a-z]*)"/g)].map((m) => m[1]);
    if (words[0] !== '' || !words[level]) fail(`no password of level ${level} in play/PasswordTable.cpp`);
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
// ---- a static server for the page and the expected pictures

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css',
                '.png': 'image/png' };
const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    // /missing/... serves the site without its .wasm files, /corrupt/... with damaged ones.
    const broken = /^\/(missing|corrupt)\//.exec(url.pathname);
    if (broken) url.pathname = url.pathname.slice(broken[0].length - 1);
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

// From the menu through the password screen and level 1's intro to its board.
async function enterLevel1() {
    await press('b');
    await expectPicture('password.png');
    await press('Enter');
    await expectPicture('intro1.png');
    await press('Space');
    await expectPicture('board1.png');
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
    await typeOnKeyboard(passwordOf(2));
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
    await page.evaluate(() => {
        window.typedKeys = [];
        const type = Module.quadrilloKey;
        Module.quadrilloKey = (code, key, mods) => {
            typedKeys.push(mods);
            type(code, key, mods);
        };
    });
    const held = await (await page.$('.pad button[data-key="ArrowLeft"]')).touchStart();
    await sleep(1500);
    await held.end();
    await sleep(300);
    const typed = await page.evaluate(() => typedKeys);
    const repeats = typed.filter((mods) => mods === 16).length;
    if (typed[0] !== 0 || typed[typed.length - 1] !== 32 || repeats < 10 || repeats + 2 !== typed.length)
        fail(`a held arrow typed ${JSON.stringify(typed)}`);
    ++checks;
    await context.close();
}

async function failuresInPlainWords() {
    page = watch(await browser.newPage());
    await page.setViewport({ width: 960, height: 720 });
    const says = async (address, words) => {
        await page.goto(address);
        const until = Date.now() + 15000;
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

let failure = null;
try {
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

    // A hidden tab holds still (no music, no pictures) and goes on when it is shown again.
    await page.goto(`${origin}/?edition=16`);
    await waitForMenu(16);
    await press('x');
    await holdsStillWhileHidden();

    // A first visit whose storage quota refuses every write: the game plays from memory, with
    // one notice that can be closed and no stream of retries, and a save ends in the game's own
    // disk error with play going on.
    await refusedVisit();

    // A phone: level 1 solved by taps, a password typed on the system keyboard, a game saved.
    await playByTouch();
    expectQuietConsole('a visit from a phone');

    // What a player sees when the game cannot load, in plain words.
    await failuresInPlainWords();

    // The other edition, from its title to the farewell.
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
    expectQuietConsole('the four-colour edition');
} catch (error) {
    failure = error;
}
await browser.close();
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

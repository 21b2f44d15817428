// Measures what the page costs while the game waits, in headless Chromium: the renderer's CPU
// time as a share of one core, over --seconds on each screen, --runs times, both editions.
//
//   scripts/build-web.sh && (cd tests/web && npm ci)
//   node bench/web-idle.mjs [--site build-web/site] [--seconds 10] [--runs 3]
//                           [--editions 16,4] [--screens menu,password,intro,play,question]
//                           [--sound on|off]
//
// The CPU is read from /proc (utime + stime of every renderer process of the browser), so it
// runs on Linux only. Each run loads the page afresh, types its way to each screen in turn and
// lets it settle for two seconds before measuring. A key the menu does not know starts the
// sound first, so the menu is measured with its music playing through the audio thread
// (--sound off leaves it out: the music is then played out silently on the page's clock).
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';

const here = path.dirname(new URL(import.meta.url).pathname);
const require = createRequire(path.join(here, '../tests/web/package.json'));
const puppeteer = require('puppeteer-core');

const options = { site: 'build-web/site', seconds: '10', runs: '3', editions: '16,4',
                  screens: 'menu,password,intro,play,question', sound: 'on', chromium: '/usr/bin/chromium' };
for (let i = 2; i < process.argv.length; i += 2) {
    const name = process.argv[i].replace(/^--/, '');
    if (!(name in options) || i + 1 >= process.argv.length) {
        console.error(`web-idle: unknown or incomplete option ${process.argv[i]}`);
        process.exit(2);
    }
    options[name] = process.argv[i + 1];
}
const seconds = Number(options.seconds), runs = Number(options.runs);
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// How each screen is reached from the one before it (the screens are visited in this order).
const Steps = {
    menu: options.sound === 'off' ? [] : ['x'], // not a menu key: it only starts the sound
    password: ['b'],
    intro: ['Enter'],
    play: ['Space'],
    question: ['Tab'], // "retry?" waits for its answer
};

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css',
                '.png': 'image/png' };
const site = path.resolve(options.site);
const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname.slice(1)) || 'index.html';
    const file = path.join(site, name);
    fs.readFile(file, (error, data) => {
        response.writeHead(error ? 404 : 200, { 'content-type': types[path.extname(file)] || 'application/octet-stream' });
        response.end(error ? undefined : data);
    });
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const origin = `http://127.0.0.1:${server.address().port}`;

const ticks = 100; // USER_HZ on Linux
// The renderer processes of our own browser (other browsers may run on the machine).
function parentOf(pid) {
    return Number(fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ')[1]);
}
function renderers(browserPid) {
    const found = [];
    for (const entry of fs.readdirSync('/proc')) {
        if (!/^\d+$/.test(entry)) continue;
        try {
            if (!fs.readFileSync(`/proc/${entry}/cmdline`, 'utf8').includes('--type=renderer')) continue;
            let pid = Number(entry);
            for (let up = 0; up < 4 && pid > 1 && pid !== browserPid; ++up) pid = parentOf(pid);
            if (pid === browserPid) found.push(Number(entry));
        } catch {
            // gone meanwhile
        }
    }
    return found;
}
function cpuSeconds(pids) {
    let total = 0;
    for (const pid of pids) {
        try {
            const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
            total += (Number(fields[11]) + Number(fields[12])) / ticks;
        } catch {
            // gone meanwhile
        }
    }
    return total;
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quadrillo-bench-'));
const browser = await puppeteer.launch({
    executablePath: options.chromium,
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required'],
});
const results = {}; // edition -> screen -> [percent]
try {
    for (let run = 1; run <= runs; ++run) {
        for (const edition of options.editions.split(',')) {
            const page = await browser.newPage();
            await page.setViewport({ width: 960, height: 720 });
            await page.goto(`${origin}/?edition=${edition}`);
            // The title, then the menu.
            await sleep(6000);
            for (const screen of options.screens.split(',')) {
                for (const key of Steps[screen]) await page.keyboard.press(key);
                await sleep(2000);
                const pids = renderers(browser.process().pid);
                const before = cpuSeconds(pids), started = process.hrtime.bigint();
                await sleep(seconds * 1000);
                const used = cpuSeconds(pids) - before;
                const wall = Number(process.hrtime.bigint() - started) / 1e9;
                const percent = (100 * used) / wall;
                ((results[edition] ??= {})[screen] ??= []).push(percent);
                console.log(`run ${run}, ${edition} colours, ${screen}: ${percent.toFixed(1)} % of a core`);
            }
            await page.close();
        }
    }
} finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
}

console.log(`\nrenderer CPU, % of one core over ${seconds} s (${runs} runs: min / median / max)`);
const editions = options.editions.split(',');
console.log('| screen | ' + editions.map((e) => `${e} colours`).join(' | ') + ' |');
console.log('|---|' + editions.map(() => '---|').join(''));
for (const screen of options.screens.split(',')) {
    const cells = editions.map((edition) => {
        const v = [...results[edition][screen]].sort((a, b) => a - b);
        const median = v[Math.floor(v.length / 2)];
        return `${v[0].toFixed(1)} / ${median.toFixed(1)} / ${v[v.length - 1].toFixed(1)}`;
    });
    console.log(`| ${screen} | ${cells.join(' | ')} |`);
}

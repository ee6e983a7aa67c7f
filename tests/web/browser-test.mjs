// The web build in headless Chromium (Debian's), against the local server (web/serve.py):
//   node browser-test.mjs SITE_FOLDER SCREENSHOT_FOLDER
// A new player on a phone-sized page: the menu appears, a tap on 开始游戏 starts the main game on
// level 0, where the tutorial guides the first four guesses (played with taps, as a player does). Then
// the answer 好久不见 is typed with taps on the pinyin keyboard and confirmed: the history shows its
// row and the level is won. A tap on 分享 puts the result card on the browser's clipboard and offers its
// picture as a download. The phone is turned sideways (the layout follows), and the page reloaded: the saves are still there (IndexedDB),
// and a tap on 开始游戏 resumes on level 1, without the tutorial. Exits 1 on the first failed check,
// naming it; screenshots of each stage land in SCREENSHOT_FOLDER.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const [site, shots] = process.argv.slice(2);
const here = path.dirname(fileURLToPath(import.meta.url));
const serveScript = path.join(here, '..', '..', 'web', 'serve.py');
const StepTimeout = 60_000;
// A phone's viewport in CSS pixels, with its screen's pixels per CSS pixel.
const Portrait = { width: 390, height: 844, deviceScaleFactor: 3 };
const Landscape = { width: 844, height: 390, deviceScaleFactor: 2 };
const MainButton = 'Canvas/SafeArea/Menu/Buttons/MainGameButton';
const Board = 'Canvas/SafeArea/Board';
const InputBox = `${Board}/Bottom/Playing/InputBoxes/InputBox0`;
const Ending = `${Board}/Bottom/Ending`;
const Keyboard = 'PinyinKeyboard/Panel';
const Confirm = 'Canvas/SafeArea/GuessInput/Panel/ConfirmButton';
const Row = (n) => `${Board}/History/Viewport/Content/Row${n}`;
const LevelId = `${Board}/HUD/LevelInfo/LevelId`;
const Guide = 'Panels/GuidePanel';
// The tutorial's four guesses, which its input field shows before each confirm.
const GuideWords = ['没有酒了', '没有好酒', '好酒消失', '好酒不见'];

const consoleLines = [];
let failed = false;

function check(ok, what) {
  if (!ok) throw new Error(`check failed: ${what}`);
  console.log(`ok: ${what}`);
}

function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [serveScript, site, '0'], { env: { ...process.env, TANDLE_SERVE_QUIET: '1' } });
    server.on('error', reject);
    server.stderr.on('data', (d) => process.stderr.write(d));
    server.stdout.on('data', (d) => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(d));
      if (m) resolve({ server, url: `http://127.0.0.1:${m[1]}/` });
    });
  });
}

async function launch(profile) {
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic', '--disable-gpu', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile, args });
}

const phone = (size) => ({ ...size, isMobile: true, hasTouch: true });

async function openPage(browser, url) {
  const page = await browser.newPage();
  await page.setViewport(phone(Portrait));
  page.on('console', (m) => consoleLines.push(`[${m.type()}] ${m.text()}`));
  page.on('pageerror', (e) => consoleLines.push(`[pageerror] ${e.message}`));
  const started = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction('window.tandleStarted === true', { timeout: StepTimeout });
  const seconds = (Date.now() - started) / 1000;
  const transferred = await page.evaluate(() => performance.getEntriesByType('resource')
    .concat(performance.getEntriesByType('navigation')).reduce((sum, e) => sum + (e.transferSize || 0), 0));
  console.log(`page started in ${seconds.toFixed(1)} s, ${(transferred / 1e6).toFixed(2)} MB transferred`);
  return page;
}

const probe = (page, objectPath) =>
  page.evaluate((p) => JSON.parse(Module.ccall('tandle_probe', 'string', ['string'], [p])), objectPath);

// Polls the probe until `ready` holds for the answer; returns it.
async function waitFor(page, objectPath, ready, what) {
  const until = Date.now() + StepTimeout;
  for (;;) {
    const answer = await probe(page, objectPath);
    if (ready(answer)) return answer;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what} (${objectPath}: ${JSON.stringify(answer)})`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

async function tap(page, objectPath) {
  const answer = await waitFor(page, objectPath, (a) => a.found && a.tappable, `${objectPath} to take a tap`);
  const { x, y, w, h } = answer.rect;
  await page.touchscreen.tap(x + w / 2, y + h / 2);
}

// Types one character: its syllable's letters on the keyboard's keys, then its candidate.
async function typeCharacter(page, syllable, character) {
  const panel = await probe(page, Keyboard);
  const rows = panel.children.filter((c) => c.startsWith('Row'));
  for (const letter of syllable) {
    let key = null;
    for (const row of rows) if ((await probe(page, `${Keyboard}/${row}/Key_${letter}`)).found) key = `${Keyboard}/${row}/Key_${letter}`;
    if (key === null) throw new Error(`the pinyin keyboard has no key ${letter}`);
    await tap(page, key);
  }
  // The taps reach the game on its next frame: the bar shows the syllable's candidates a little later.
  const candidates = `${Keyboard}/Candidates`;
  const until = Date.now() + StepTimeout;
  for (;;) {
    const bar = await probe(page, candidates);
    for (const name of (bar.children || []).filter((c) => c.startsWith('Candidate_'))) {
      const label = await probe(page, `${candidates}/${name}/Label`);
      if (label.found && label.text === character) return tap(page, `${candidates}/${name}`);
    }
    if (Date.now() > until) throw new Error(`no candidate ${character} for ${syllable}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// Whether the object's inner part shows more than a fill: text drawn on a button has edge shades, a
// picture its own colours.
async function showsDetail(page, objectPath) {
  const { rect } = await probe(page, objectPath);
  return page.evaluate(({ x, y, w, h }) => {
    const s = Module.canvas.width / Module.canvas.clientWidth;   // canvas pixels per page pixel
    const pixels = Module.canvas.getContext('2d')
      .getImageData(Math.round(s * (x + 4)), Math.round(s * (y + 4)), Math.round(s * (w - 8)), Math.round(s * (h - 8))).data;
    const colours = new Set();
    for (let i = 0; i < pixels.length; i += 4) colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    return colours.size > 8;
  }, rect);
}

async function dataFiles(page) {
  return page.evaluate(() => {
    const files = {};
    for (const name of Module.FS.readdir('/data'))
      if (name.endsWith('.es3')) files[name] = Module.FS.readFile(`/data/${name}`, { encoding: 'utf8' });
    return files;
  });
}

async function waitForSync(page) {
  await page.waitForFunction(() => Module.tandleSyncs.started > 0 && Module.tandleSyncs.finished === Module.tandleSyncs.started,
    { timeout: StepTimeout });
  check(await page.evaluate(() => Module.tandleSyncs.failed === 0), 'every copy to IndexedDB succeeded');
}

// Whether a rectangle fills the viewport's height or width and lies inside it (the letterbox).
function fitsIn(rect, size) {
  const near = (a, b) => Math.abs(a - b) < 1;
  return rect.x > -1 && rect.y > -1 && rect.x + rect.w < size.width + 1 && rect.y + rect.h < size.height + 1 &&
    (near(rect.h, size.height) || near(rect.w, size.width));
}

// The tutorial on level 0: for each guess a tap on an input box fills the guide's field, a tap on
// its confirm submits it to the history, and a tap on the background goes on after the explanation.
async function playTutorial(page) {
  await waitFor(page, `${Guide}/SafeArea/Hand`, (a) => a.found, 'the tutorial\'s pointing hand');
  await page.screenshot({ path: path.join(shots, 'web-tutorial.png') });
  for (const [n, word] of GuideWords.entries()) {
    await tap(page, `${Guide}/SafeArea/InputBoxes/InputBox${n}`);
    await waitFor(page, `${Guide}/SafeArea/InputGroup/Field/Text`, (a) => a.text === word, `the tutorial's word ${word}`);
    await tap(page, `${Guide}/SafeArea/InputGroup/ConfirmButton`);
    await waitFor(page, `${Row(n)}/Box3/Character`, (a) => a.text === word.at(-1), `the history row of ${word}`);
    await waitFor(page, `${Guide}/SafeArea/Bubble/Card/Text`, (a) => a.found && a.text !== '', `the explanation after ${word}`);
    if (n === 0) await page.screenshot({ path: path.join(shots, 'web-tutorial-explained.png') });
    await tap(page, `${Guide}/Background`);
  }
  await waitFor(page, Guide, (a) => !a.found, 'the end of the tutorial');
  check(true, 'the tutorial on level 0 is played through with taps');
}

// The ending bar's 分享 after the win: the card reaches the browser's clipboard (read back with the
// page's permission), its picture is downloaded into a folder of the test's, and the toast says both.
async function shareResult(browser, page, url) {
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'tandle-downloads-'));
  try {
    await browser.defaultBrowserContext().overridePermissions(new URL(url).origin,
      ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await tap(page, `${Ending}/ShareButton`);
    const toast = await waitFor(page, 'Toast/Panel/Text', (a) => a.found && /图片/.test(a.text || ''), 'the share toast');
    const shown = /^结果已复制到剪贴板\n图片已下载：(tandle-0-\d{8}-\d{6}\.png)$/.exec(toast.text);
    check(shown !== null, `the toast says the card was copied and the picture downloaded (${JSON.stringify(toast.text)})`);
    await page.screenshot({ path: path.join(shots, 'web-shared.png') });

    const card = (await page.evaluate(() => navigator.clipboard.readText())).split('\n');
    const heading = / 主线 关卡0 (\d+)\/\d+$/.exec(card[0]);
    check(heading !== null && card.length === Number(heading[1]) + 1,
      `the browser's clipboard holds the card, a line for each guess (${JSON.stringify(card[0])})`);

    const picture = path.join(downloads, shown[1]);
    const until = Date.now() + StepTimeout;
    while (!fs.existsSync(picture)) {
      if (Date.now() > until) throw new Error(`no download ${shown[1]} (${fs.readdirSync(downloads).join(', ')})`);
      await new Promise((r) => setTimeout(r, 100));
    }
    const bytes = fs.readFileSync(picture);
    check(bytes.subarray(0, 8).equals(Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a])) && bytes.length > 1000,
      `the picture was downloaded as ${shown[1]}, a PNG of ${bytes.length} bytes`);

    // A page without the browser's clipboard (one served over plain http, say): the toast says so.
    await page.evaluate(() => { Object.defineProperty(Navigator.prototype, 'clipboard', { get: () => undefined }); });
    await tap(page, `${Ending}/ShareButton`);
    await waitFor(page, 'Toast/Panel/Text', (a) => /^无法复制到剪贴板\n图片已下载：/.test(a.text || ''),
      'the toast saying the card could not be copied');
    check(true, 'without the browser\'s clipboard the toast says the card could not be copied');
  } finally {
    fs.rmSync(downloads, { recursive: true, force: true });
  }
}

async function run(url) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tandle-chromium-'));
  const browser = await launch(profile);
  try {
    const page = await openPage(browser, url);
    await waitFor(page, MainButton, (a) => a.found, 'the menu');
    check(fitsIn((await probe(page, 'Canvas')).rect, Portrait), 'the layout fits the portrait viewport');
    check(await page.evaluate(() => Module.canvas.width === 2 * Module.canvas.clientWidth),
      'the canvas has twice the pixels of its page size on a 3x screen');
    check((await probe(page, `${MainButton}/Label`)).text === '开始游戏', 'the menu shows 开始游戏');
    check(await showsDetail(page, MainButton), 'the main button\'s label is drawn');
    await page.screenshot({ path: path.join(shots, 'web-menu.png') });
    await tap(page, MainButton);
    await waitFor(page, LevelId, (a) => a.scene === 'GamePlay' && a.text === 'ID  0', 'level 0 of the main game');
    check(true, 'a tap on 开始游戏 starts the main game on level 0');
    await playTutorial(page);

    await tap(page, InputBox);
    await waitFor(page, Keyboard, (a) => a.found, 'the pinyin keyboard');
    for (const [syllable, character] of [['hao', '好'], ['jiu', '久'], ['bu', '不'], ['jian', '见']])
      await typeCharacter(page, syllable, character);
    await waitFor(page, 'Canvas/SafeArea/GuessInput/Panel/Field', (a) => a.text === '好久不见', 'the typed guess');
    check(true, 'the pinyin keyboard typed 好久不见 with taps');
    await page.screenshot({ path: path.join(shots, 'web-typed.png') });
    await tap(page, Confirm);
    await waitFor(page, `${Row(4)}/Box0/Character`, (a) => a.text === '好', 'the history row of the guess');
    await waitFor(page, `${Ending}/WinButton`, (a) => a.found && a.tappable, 'the won level\'s ending bar');
    check(true, 'the history shows the row of 好久不见 and level 0 is won');
    await page.screenshot({ path: path.join(shots, 'web-won.png') });
    await waitForSync(page);
    const before = await dataFiles(page);
    check(Object.keys(before).some((n) => n.startsWith('save_slot_')), 'a save slot was written');
    await shareResult(browser, page, url);

    // The phone is turned sideways: the layout is fitted into the new viewport, whole. Then the same
    // player comes back later.
    await page.setViewport(phone(Landscape));
    await waitFor(page, 'Canvas', (a) => fitsIn(a.rect, Landscape), 'the layout fitted into the landscape viewport');
    check(true, 'the layout follows the phone turned sideways');
    await page.screenshot({ path: path.join(shots, 'web-won-landscape.png') });
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction('window.tandleStarted === true', { timeout: StepTimeout });
    const after = await dataFiles(page);
    for (const [name, text] of Object.entries(before)) check(after[name] === text, `${name} is the same after a reload`);
    await waitFor(page, MainButton, (a) => a.found, 'the menu after the reload');
    check(fitsIn((await probe(page, 'Canvas')).rect, Landscape), 'a page opened in landscape fits the layout into it');
    await page.screenshot({ path: path.join(shots, 'web-menu-landscape.png') });
    await tap(page, MainButton);
    // Level 1 of the main levels (the daily test's numbers start at 1000: a tap that missed its button
    // would open one of those).
    await waitFor(page, LevelId, (a) => a.scene === 'GamePlay' && a.text === 'ID  1', 'level 1 after the reload');
    check(!(await probe(page, Guide)).found, 'the main game resumes on level 1, without the tutorial');
    // Level pictures are not preloaded: the game fetches them from the server when the level opens.
    const until = Date.now() + StepTimeout;
    for (const picture of ['RefPicture', 'PuzzlePicture'])
      while (!(await showsDetail(page, `${Board}/LevelPanel/${picture}/Picture`))) {
        if (Date.now() > until) throw new Error(`level 1's ${picture} is not drawn`);
        await new Promise((r) => setTimeout(r, 100));
      }
    check(true, 'level 1\'s two pictures, fetched when it opened, are drawn');
    await tap(page, InputBox);
    await waitFor(page, Keyboard, (a) => a.found, 'the pinyin keyboard in landscape');
    await page.screenshot({ path: path.join(shots, 'web-level1-landscape.png') });

    const fetched = await page.evaluate(async () => {
      const started = performance.now();
      const sizes = await Promise.all(['ref', 'puzzle'].map(async (kind) => {
        const response = await fetch(`assets/Pictures/img_level_00002_${kind}.png`);
        return response.ok ? (await response.arrayBuffer()).byteLength : 0;
      }));
      return { sizes, ms: performance.now() - started };
    });
    check(fetched.sizes.every((n) => n > 0),
      `a level's two pictures are served (${fetched.sizes.join(' + ')} bytes in ${fetched.ms.toFixed(0)} ms)`);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

const { server, url } = await startServer();
try {
  await run(url);
} catch (error) {
  failed = true;
  console.error(String(error.stack || error));
  console.error('--- page console ---\n' + consoleLines.slice(-60).join('\n'));
} finally {
  server.kill();
}
const errors = consoleLines.filter((l) => l.startsWith('[pageerror]'));
if (!failed && errors.length) {
  failed = true;
  console.error('errors on the page:\n' + errors.join('\n'));
}
if (process.env.TANDLE_WEB_TEST_CONSOLE === '1') console.log('--- page console ---\n' + consoleLines.join('\n'));
console.log(failed ? 'browser test FAILED' : 'browser test passed');
process.exit(failed ? 1 : 0);

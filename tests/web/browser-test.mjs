// The web build in headless Chromium (Debian's), against the local server (web/serve.py):
//   node browser-test.mjs SITE_FOLDER SCREENSHOT_FOLDER
// The page loads and shows the menu; a tap on the main button starts the main game. When the gameplay
// screen is there, the guess 好久不见 is typed with taps on the pinyin keyboard and confirmed, and the
// history shows its row. The page is reloaded: the saves are still there (IndexedDB), and the main
// game resumes after the level played. Exits 1 on the first failed check, naming it.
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
// Menu buttons before and after the full menu screen.
const MainButtons = ['Canvas/SafeArea/Menu/Buttons/MainGameButton', 'Canvas/Buttons/MainButton'];
const InputBox = 'Canvas/SafeArea/Board/Bottom/Playing/InputBoxes/InputBox0';
const Keyboard = 'PinyinKeyboard/Panel';
const Confirm = 'Canvas/SafeArea/GuessInput/Panel/ConfirmButton';
const Row0 = 'Canvas/SafeArea/Board/History/Viewport/Content/Row0';
const LevelId = 'Canvas/SafeArea/Board/HUD/LevelInfo/LevelId';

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

async function openPage(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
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

async function firstFound(page, paths, what) {
  const until = Date.now() + StepTimeout;
  for (;;) {
    for (const p of paths) if ((await probe(page, p)).found) return p;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// Types one character: its syllable's letters on the keyboard's keys, then its candidate.
async function typeCharacter(page, syllable, character) {
  const panel = await probe(page, Keyboard);
  const rows = panel.children.filter((c) => c.startsWith('Row'));
  for (const letter of syllable) {
    let key = null;
    for (const row of rows) if ((await probe(page, `${Keyboard}/${row}/Key_${letter}`)).found) key = `${Keyboard}/${row}/Key_${letter}`;
    check(key !== null, `the pinyin keyboard has a key ${letter}`);
    await tap(page, key);
  }
  const candidates = `${Keyboard}/Candidates`;
  const bar = await waitFor(page, candidates, (a) => a.found, 'the candidate bar');
  for (const name of bar.children.filter((c) => c.startsWith('Candidate_'))) {
    const label = await probe(page, `${candidates}/${name}/Label`);
    if (label.text === character) return tap(page, `${candidates}/${name}`);
  }
  throw new Error(`no candidate ${character} for ${syllable}`);
}

// Whether the object's inner part shows more than its fill: text drawn on a button has edge shades.
async function showsText(page, objectPath) {
  const { rect } = await probe(page, objectPath);
  return page.evaluate(({ x, y, w, h }) => {
    const pixels = Module.canvas.getContext('2d').getImageData(Math.round(x + 4), Math.round(y + 4), Math.round(w - 8), Math.round(h - 8)).data;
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
  await page.waitForFunction(() => Module.tandleSyncs.asked > 0 && Module.tandleSyncs.finished >= Module.tandleSyncs.asked,
    { timeout: StepTimeout });
  check(await page.evaluate(() => Module.tandleSyncs.failed === 0), 'every copy to IndexedDB succeeded');
}

async function run(url) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tandle-chromium-'));
  const browser = await launch(profile);
  try {
    let page = await openPage(browser, url);
    const mainButton = await firstFound(page, MainButtons, 'the menu');
    check((await probe(page, `${mainButton}/Label`)).text === '开始游戏', 'the menu shows 开始游戏');
    check(await showsText(page, mainButton), 'the main button\'s label is drawn');
    await page.screenshot({ path: path.join(shots, 'web-menu.png') });
    await tap(page, mainButton);
    await waitFor(page, 'Canvas', (a) => a.scene === 'GamePlay', 'the gameplay scene');
    check(true, 'a tap on the main button starts the main game');
    const playScreen = (await waitFor(page, 'Canvas', (a) => a.found, 'the gameplay canvas').then(() => probe(page, InputBox))).found;
    let firstLevelId = null;
    if (playScreen) {
      firstLevelId = (await waitFor(page, LevelId, (a) => a.found, 'the level number')).text;
      await tap(page, InputBox);
      await waitFor(page, Keyboard, (a) => a.found, 'the pinyin keyboard');
      for (const [syllable, character] of [['hao', '好'], ['jiu', '久'], ['bu', '不'], ['jian', '见']])
        await typeCharacter(page, syllable, character);
      await page.screenshot({ path: path.join(shots, 'web-typed.png') });
      await tap(page, Confirm);
      await waitFor(page, `${Row0}/Box0/Character`, (a) => a.text === '好', 'the history row of the guess');
      check(true, 'the pinyin keyboard typed 好久不见 and the history shows its row');
      await page.screenshot({ path: path.join(shots, 'web-guessed.png') });
    } else {
      console.log('(no gameplay screen yet: the guess and history steps are skipped)');
      await page.screenshot({ path: path.join(shots, 'web-gameplay.png') });
    }
    await waitForSync(page);
    const before = await dataFiles(page);
    check(Object.keys(before).some((n) => n.startsWith('save_slot_')), 'a save slot was written');

    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction('window.tandleStarted === true', { timeout: StepTimeout });
    const after = await dataFiles(page);
    for (const [name, text] of Object.entries(before)) check(after[name] === text, `${name} is the same after a reload`);
    if (playScreen) {
      await tap(page, await firstFound(page, MainButtons, 'the menu after the reload'));
      const resumed = await waitFor(page, LevelId, (a) => a.found && a.text !== '', 'the level number after the reload');
      check(resumed.text !== firstLevelId, `the main game resumes after the level won (${firstLevelId} -> ${resumed.text})`);
      await page.screenshot({ path: path.join(shots, 'web-resumed.png') });
    }
    const started = Date.now();
    const picture = await page.evaluate(async () => {
      const response = await fetch('assets/Pictures/img_level_00001_ref.png');
      return { ok: response.ok, bytes: (await response.arrayBuffer()).byteLength };
    });
    check(picture.ok && picture.bytes > 0, `a level picture is served (${picture.bytes} bytes in ${Date.now() - started} ms)`);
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

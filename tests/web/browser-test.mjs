// The web build in headless Chromium (Debian's), against the local server (web/serve.py) behind a
// small proxy of the test's, which can hold the level pictures and the analytics posts unanswered:
//   node browser-test.mjs SITE_FOLDER SCREENSHOT_FOLDER
// First a phone on a slow network (1.6 Mbps down, 150 ms latency, CPU 4x): the first visit's load
// time and bytes, the idle page's CPU, and a return visit that downloads nothing again. Then a new
// player on a phone-sized page: the menu appears, and a screen reader finds its buttons in the
// accessibility tree (the page's mirror of the screen); its press on 开始游戏 starts the main game on
// level 0, where the tutorial guides the first four guesses (played with taps, as a player does),
// while the analytics service holds every post. Then the answer 好久不见 is typed with taps on the
// pinyin keyboard and confirmed on the slow phone's CPU (the win's confetti keeps the frame rate):
// the history shows its row and the level is won, and the reader reads the caption, the row and
// the buttons. A tap on 分享 puts the
// result card on the browser's clipboard and offers its picture as a download. The phone is turned
// sideways (the layout follows), and the page reloaded: the saves are still there (IndexedDB), and a
// tap on 开始游戏 resumes on level 1, without the tutorial, while the server holds the pictures: the
// page keeps its frames, shows that they load, then that they failed, and a tap brings each back once
// the server answers. Switching 数据分析 off while a post hangs keeps the frames too. Level 1 is won
// and the tab closed 40 ms later: the win is kept (the game goes on at level 2). Offline, a reload
// still plays. Exits 1 on the first failed check, naming it; screenshots of each stage land in SCREENSHOT_FOLDER.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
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
const Settings = 'Panels/SettingPanel/Card';
// How a screen reader reads the winning row of level 0.
const WonRow = '好 hǎo 正确；久 jiǔ 正确；不 bù 正确；见 jiàn 正确';
const Level1 = JSON.parse(fs.readFileSync(path.join(here, '..', '..', 'content', 'levels', '00001.json'), 'utf8'));
// The slow phone: 1.6 Mbps down, 750 kbps up, 150 ms latency, a CPU four times slower.
const SlowNetwork = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
const SlowCpu = 4;
// Goals on the slow phone: the menu of a first visit, of a return visit, the idle page's CPU share,
// and the longest frame gap while the network stalls. A first visit's 0.89 MB take 4.6 s at 1.6 Mbps
// whatever the machine; the start after them (compiling the rest, the game's start, its first frame,
// at 4x) took 0.6-0.7 s with 6-17 runnable threads on 15 cores, so the menu came after 5.2-5.4 s. The
// check holds the goal itself: it fails only when the start takes twice that, as on a machine loaded
// about twice over (30 threads on 15 cores).
const FirstVisitGoalSeconds = 6;
const ReturnVisitGoalSeconds = 1.5;
// The idle page's share with its music playing (the browser plays it off the main thread) is
// 1.1-1.5 % on a busy machine, rarely up to 1.9 % (the emulated CPU slows with the real one): the
// check holds the goal, 2 %, and the frames it runs.
const IdleCpuBound = 0.02;
const IdleFramesPerSecond = 3;
const FrameGapGoalMs = 100;
const ConfettiGapGoalMs = 50;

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

// A proxy in front of the server: it passes everything on, but holds the level pictures while
// `pictures` is 'hold' and answers them 503 while it is 'fail' (fail() answers the held ones so
// too), and answers the analytics posts (POST /batch/) itself: 200, or never while `analytics` is
// 'hold'.
function startProxy(upstream) {
  const state = { pictures: 'pass', analytics: 'answer', heldPictures: [], heldPosts: 0, posts: 0 };
  const pass = (request, response) => {
    const forward = http.request(new URL(request.url, upstream), { method: request.method, headers: request.headers },
      (answer) => { response.writeHead(answer.statusCode, answer.headers); answer.pipe(response); });
    forward.on('error', () => response.destroy());
    request.pipe(forward);
  };
  const server = http.createServer((request, response) => {
    if (request.method === 'POST' && request.url.startsWith('/batch/')) {
      request.resume();
      state.posts++;
      if (state.analytics === 'hold') { state.heldPosts++; return; }
      response.writeHead(200, { 'Content-Type': 'application/json', 'Access-Control-Allow-Origin': '*' });
      response.end('{"status": 1}');
      return;
    }
    if (state.pictures !== 'pass' && request.url.includes('/assets/Pictures/')) {
      if (state.pictures === 'hold') state.heldPictures.push(response);
      else response.writeHead(503, { 'Cross-Origin-Resource-Policy': 'same-origin' }).end();
      return;
    }
    pass(request, response);
  });
  state.fail = () => {
    state.pictures = 'fail';
    for (const response of state.heldPictures.splice(0))
      if (!response.destroyed) response.writeHead(503, { 'Cross-Origin-Resource-Policy': 'same-origin' }).end();
  };
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    resolve({ server, state, url: `http://127.0.0.1:${server.address().port}/` });
  }));
}

// The longest gap between the page's animation frames over `ms`, while `during` runs.
async function longestFrameGap(page, ms, during = async () => {}) {
  const gap = page.evaluate((ms) => new Promise((resolve) => {
    let last = performance.now(), worst = 0;
    const end = last + ms;
    const tick = (t) => {
      worst = Math.max(worst, t - last);
      last = t;
      if (t < end) requestAnimationFrame(tick);
      else resolve(worst);
    };
    requestAnimationFrame(tick);
  }), ms);
  await during();
  return gap;
}

// The slow phone's network and CPU on the page (or the normal ones, with `slow` false).
async function setSlow(page, slow) {
  const session = await page.createCDPSession();
  await session.send('Network.enable');
  await session.send('Network.emulateNetworkConditions', slow ? SlowNetwork :
    { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await session.send('Emulation.setCPUThrottlingRate', { rate: slow ? SlowCpu : 1 });
  return session;
}

// The main thread's busy share over `seconds` (the page's task time over the time passed).
async function cpuShare(session, seconds) {
  await session.send('Performance.enable');
  const taskTime = async () => (await session.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const before = await taskTime();
  const started = Date.now();
  await new Promise((r) => setTimeout(r, seconds * 1000));
  return (await taskTime() - before) / ((Date.now() - started) / 1000);
}

// Bytes that came over the network for the page, its scripts and everything it fetched.
const networkBytes = (page) => page.evaluate(() => performance.getEntriesByType('resource')
  .concat(performance.getEntriesByType('navigation')).reduce((sum, e) => sum + (e.transferSize || 0), 0));

async function launch(profile) {
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic', '--disable-gpu', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile, args });
}

const phone = (size) => ({ ...size, isMobile: true, hasTouch: true });

async function openPage(browser, url, before = async () => {}) {
  const page = await browser.newPage();
  await page.setViewport(phone(Portrait));
  page.on('console', (m) => consoleLines.push(`[${m.type()}] ${m.text()}`));
  page.on('pageerror', (e) => consoleLines.push(`[pageerror] ${e.message}`));
  page.session = await before(page);
  const started = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction('window.tandleStarted === true', { timeout: StepTimeout });
  await waitFor(page, MainButton, (a) => a.found && a.tappable, 'the menu');
  page.menuSeconds = (Date.now() - started) / 1000;
  console.log(`menu usable in ${page.menuSeconds.toFixed(1)} s, ${((await networkBytes(page)) / 1e6).toFixed(2)} MB transferred`);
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

// The page as Chromium's accessibility tree gives it to a screen reader, polled until `ready` holds
// for its nodes (role and name each); returns them with the snapshot's root.
async function waitForReader(page, ready, what) {
  const until = Date.now() + StepTimeout;
  for (;;) {
    const root = await page.accessibility.snapshot();
    const nodes = [];
    const walk = (node) => { nodes.push(node); (node.children || []).forEach(walk); };
    if (root) walk(root);
    if (ready(nodes)) return nodes;
    if (Date.now() > until) {
      throw new Error(`timed out waiting for ${what} in the accessibility tree (${JSON.stringify(nodes.map((n) => [n.role, n.name]))})`);
    }
    await new Promise((r) => setTimeout(r, 100));
  }
}

const readerButton = (nodes, name) => nodes.find((n) => n.role === 'button' && n.name === name);
const readerText = (nodes, text) => nodes.some((n) => n.role === 'StaticText' && n.name === text);

// A screen reader's press on a button of the page's mirror (it clicks the element).
async function pressInReader(page, name) {
  const nodes = await waitForReader(page, (n) => readerButton(n, name), `the button ${name}`);
  const element = await readerButton(nodes, name).elementHandle();
  await element.evaluate((e) => e.click());
}

// Types one character (or a word): its syllables' letters on the keyboard's keys, then its candidate.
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
    // The bar of an earlier frame may still show the candidates of the letters before the last one
    // (which can hold the character as a partial syllable, at another place): wait for this syllable's.
    const shown = await probe(page, `${candidates}/Composition/Label`);
    const composing = (shown.text || '').replace(/<[^>]*>/g, '').replace(/[\s']/g, '');
    const bar = composing === syllable ? await probe(page, candidates) : {};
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

// The slow phone: a first visit, its idle menu, and a return visit once the service worker keeps
// the build (and what the page fetched after the start).
async function slowPhone(url) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tandle-chromium-'));
  const browser = await launch(profile);
  try {
    const first = await openPage(browser, url, (page) => setSlow(page, true));
    const firstBytes = await networkBytes(first);
    console.log(`figure: first visit on the slow phone: menu usable in ${first.menuSeconds.toFixed(1)} s, ` +
      `${(firstBytes / 1e6).toFixed(2)} MB over the network`);
    // Emscripten warns (once a page) when the page's main thread waits for a thread: the page is frozen meanwhile.
    check(!consoleLines.some((l) => l.includes('Blocking on the main thread')),
      'the page starts without its main thread waiting for a thread (no warning of emscripten\'s)');
    check(first.menuSeconds < FirstVisitGoalSeconds,
      `a first visit's menu is usable within ${FirstVisitGoalSeconds} s on the slow phone (${first.menuSeconds.toFixed(1)} s)`);
    // What comes after the start (the phrase table, the second font) comes at full speed here.
    await setSlow(first, false);
    await first.waitForFunction(async () => {
      if (!navigator.serviceWorker.controller) return false;
      const kept = [];
      for (const name of await caches.keys()) kept.push(...(await (await caches.open(name)).keys()).map((r) => r.url));
      return Object.values(tandleFiles).every((file) => kept.some((u) => u.endsWith('/' + file)));
    }, { timeout: StepTimeout, polling: 250 });
    await first.session.send('Emulation.setCPUThrottlingRate', { rate: SlowCpu });
    // Measured with the menu's music playing (the browser plays it off the main thread).
    await first.waitForFunction(() => Module.tandleAudio.context().state === 'running' &&
      [0, 1, 2, 3, 4, 5, 6, 7].some((voice) => Module.tandleAudio.playing(voice)), { timeout: StepTimeout, polling: 250 });
    check(true, 'the menu\'s music plays through the browser');
    const framesBefore = await first.evaluate(() => Module._tandle_frames_run());
    const idle = await cpuShare(first.session, 8);
    const framesPerSecond = ((await first.evaluate(() => Module._tandle_frames_run())) - framesBefore) / 8;
    console.log(`figure: idle menu on the slow phone, music playing: ${(100 * idle).toFixed(1)} % of the main thread, ` +
      `${framesPerSecond.toFixed(1)} game frames a second`);
    check(framesPerSecond <= IdleFramesPerSecond, `the idle menu runs at most ${IdleFramesPerSecond} game frames a second (${framesPerSecond.toFixed(1)})`);
    check(idle < IdleCpuBound, `the idle menu with its music takes under ${100 * IdleCpuBound} % of the slow phone's main thread (${(100 * idle).toFixed(1)} %)`);
    await first.close();
    const back = await openPage(browser, url, (page) => setSlow(page, true));
    const backBytes = await networkBytes(back);
    console.log(`figure: return visit on the slow phone: menu usable in ${back.menuSeconds.toFixed(1)} s, ${backBytes} bytes over the network`);
    check(back.menuSeconds < ReturnVisitGoalSeconds,
      `a return visit's menu is usable within ${ReturnVisitGoalSeconds} s on the slow phone (${back.menuSeconds.toFixed(1)} s)`);
    check(backBytes === 0, `a return visit downloads nothing again (${backBytes} bytes over the network)`);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// The service's address in the game's settings (the page's data folder), read from the next start.
async function setAnalytics(page, url) {
  await page.evaluate((host) => {
    Module.FS.writeFile('/data/settings.json', JSON.stringify({ analytics: { key: 'phc_browsertest', host, enabled: true } }));
  }, url.replace(/\/$/, ''));
  await waitForSync(page);
}

// Level 1's pictures while the server holds them: the frames go on, the pictures say they load;
// once the held requests fail they say so, and a tap on each brings it back when the server answers.
async function stalledPictures(page, proxy) {
  for (const picture of ['RefPicture', 'PuzzlePicture'])
    await waitFor(page, `${Board}/LevelPanel/${picture}/Message`, (a) => a.text === '图片加载中…', `${picture} saying it loads`);
  const gap = await longestFrameGap(page, 2000);
  console.log(`figure: longest frame gap while the server holds the pictures: ${gap.toFixed(0)} ms`);
  check(gap <= FrameGapGoalMs, `no frame gap over ${FrameGapGoalMs} ms while the server holds the pictures (${gap.toFixed(0)} ms)`);
  check(true, 'while the server holds the pictures, each says it loads');
  await page.screenshot({ path: path.join(shots, 'web-pictures-loading.png') });
  proxy.state.fail();
  for (const picture of ['RefPicture', 'PuzzlePicture'])
    await waitFor(page, `${Board}/LevelPanel/${picture}/Message`, (a) => a.text === '图片未能加载\n点按重试', `${picture} saying it failed`);
  await page.screenshot({ path: path.join(shots, 'web-pictures-failed.png') });
  proxy.state.pictures = 'pass';
  for (const picture of ['RefPicture', 'PuzzlePicture']) {
    await tap(page, `${Board}/LevelPanel/${picture}`);
    const until = Date.now() + StepTimeout;
    while (!(await showsDetail(page, `${Board}/LevelPanel/${picture}/Picture`))) {
      if (Date.now() > until) throw new Error(`level 1's ${picture} is not drawn after the retry`);
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  check(true, 'a failed picture says so, and a tap brings it back once the server answers');
}

// 数据分析 switched off in the level's settings while the service holds a post: no frame waits.
async function analyticsOffWhileHeld(page, proxy) {
  const until = Date.now() + StepTimeout;
  while (proxy.state.heldPosts === 0) {
    if (Date.now() > until) throw new Error('no analytics post came');
    await new Promise((r) => setTimeout(r, 200));
  }
  await tap(page, `${Board}/HUD/SettingsButton`);
  const gap = await longestFrameGap(page, 1500, () => tap(page, `${Settings}/Analytics/Switch`));
  console.log(`figure: longest frame gap switching analytics off while a post hangs: ${gap.toFixed(0)} ms`);
  check(gap <= FrameGapGoalMs, `no frame gap over ${FrameGapGoalMs} ms switching 数据分析 off while a post hangs (${gap.toFixed(0)} ms)`);
  // The delivery thread ends on its own: the main thread never waits for it (emscripten warns once a
  // page when it does; none of the pages so far has).
  await new Promise((r) => setTimeout(r, 500));
  check(!consoleLines.some((l) => l.includes('Blocking on the main thread')),
    'switching 数据分析 off does not make the main thread wait for the delivery thread (no warning of emscripten\'s)');
  await tap(page, `${Settings}/CloseButton`);
  await waitFor(page, 'Panels/SettingPanel', (a) => !a.found, 'the settings panel to close');
}

// Types a word as pieces of it, each its syllables' letters then its candidate: [['hao', '好'], ...].
async function typeWord(page, pieces) {
  for (const [letters, text] of pieces) await typeCharacter(page, letters, text);
  const word = pieces.map(([, text]) => text).join('');
  await waitFor(page, 'Canvas/SafeArea/GuessInput/Panel/Field', (a) => a.text === word, `the typed guess ${word}`);
}

async function run(url, proxy) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tandle-chromium-'));
  const browser = await launch(profile);
  try {
    let page = await openPage(browser, url);
    await setAnalytics(page, url);
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction('window.tandleStarted === true', { timeout: StepTimeout });
    proxy.state.analytics = 'hold';
    await waitFor(page, MainButton, (a) => a.found, 'the menu');
    check(fitsIn((await probe(page, 'Canvas')).rect, Portrait), 'the layout fits the portrait viewport');
    check(await page.evaluate(() => Module.canvas.width === 2 * Module.canvas.clientWidth),
      'the canvas has twice the pixels of its page size on a 3x screen');
    check((await probe(page, `${MainButton}/Label`)).text === '开始游戏', 'the menu shows 开始游戏');
    check(await showsDetail(page, MainButton), 'the main button\'s label is drawn');
    await page.screenshot({ path: path.join(shots, 'web-menu.png') });
    // A screen reader finds the scene and the menu's buttons by name, and its press starts the game.
    const menu = await waitForReader(page, (n) => n.some((m) => m.role === 'heading' && m.name === 'Tandle 主菜单'), 'the menu');
    for (const name of ['开始游戏', '每日测试', '设置', '统计'])
      check(readerButton(menu, name) !== undefined, `a screen reader finds the menu's button ${name}`);
    await pressInReader(page, '开始游戏');
    await waitFor(page, LevelId, (a) => a.scene === 'GamePlay' && a.text === 'ID  0', 'level 0 of the main game');
    check(await page.evaluate(() => !document.getElementById('tandle-mirror').contains(document.activeElement)),
      'the mirror takes no focus');
    check(true, 'a screen reader\'s press on 开始游戏 starts the main game on level 0');
    await playTutorial(page);

    await tap(page, InputBox);
    await waitFor(page, Keyboard, (a) => a.found, 'the pinyin keyboard');
    const keyWidth = async (key) => {
      const rows = (await probe(page, Keyboard)).children.filter((c) => c.startsWith('Row'));
      for (const row of rows) {
        const answer = await probe(page, `${Keyboard}/${row}/${key}`);
        if (answer.found) return answer.rect.w;
      }
      return NaN;
    };
    console.log(`figure: keys at 390x844: letters ${(await keyWidth('Key_q')).toFixed(1)} CSS px wide, ` +
      `tones ${(await keyWidth('Key_tone1')).toFixed(1)} px`);
    await typeWord(page, [['hao', '好'], ['jiu', '久'], ['bu', '不'], ['jian', '见']]);
    check(true, 'the pinyin keyboard typed 好久不见 with taps');
    await page.screenshot({ path: path.join(shots, 'web-typed.png') });
    // The win on the slow phone's CPU: the frame of the winning tap (the whole screen changes), then
    // the confetti's frames.
    const cpu = await page.createCDPSession();
    await cpu.send('Emulation.setCPUThrottlingRate', { rate: SlowCpu });
    const tapGap = await longestFrameGap(page, 400, () => tap(page, Confirm));
    const frames = await page.evaluate(() => Module._tandle_frames_run());
    const confettiGap = await longestFrameGap(page, 1200);
    const confettiRate = ((await page.evaluate(() => Module._tandle_frames_run())) - frames) / 1.2;
    await cpu.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    console.log(`figure: a win on the slow phone: the winning tap's frame gap ${tapGap.toFixed(0)} ms; then the confetti at ` +
      `${confettiRate.toFixed(0)} game frames a second, longest gap ${confettiGap.toFixed(0)} ms`);
    check(confettiGap <= ConfettiGapGoalMs, `the win's confetti has no frame gap over ${ConfettiGapGoalMs} ms on the slow phone (${confettiGap.toFixed(0)} ms)`);
    await waitFor(page, `${Row(4)}/Box0/Character`, (a) => a.text === '好', 'the history row of the guess');
    await waitFor(page, `${Ending}/WinButton`, (a) => a.found && a.tappable, 'the won level\'s ending bar');
    check(true, 'the history shows the row of 好久不见 and level 0 is won');
    await page.screenshot({ path: path.join(shots, 'web-won.png') });
    const caption = (await probe(page, `${Board}/LevelPanel/RefCaption`)).text;
    const won = await waitForReader(page, (n) => readerText(n, WonRow) && readerButton(n, '下一关'), 'the won level');
    check(readerText(won, caption), `a screen reader reads the level's caption (${caption})`);
    check(readerText(won, WonRow), `a screen reader reads the guess row with its readings and verdicts (${WonRow})`);
    for (const name of ['下一关', '分享', '设置', '帮助'])
      check(readerButton(won, name) !== undefined, `a screen reader finds the won level's button ${name}`);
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
    // From the reload on, the level pictures come from the server (past the service worker, which
    // kept those seen), and the server holds them.
    const direct = await page.createCDPSession();
    await direct.send('Network.enable');
    await direct.send('Network.setBypassServiceWorker', { bypass: true });
    proxy.state.pictures = 'hold';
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
    await stalledPictures(page, proxy);
    check(true, 'level 1\'s two pictures, fetched when it opened, are drawn');
    await analyticsOffWhileHeld(page, proxy);

    await tap(page, InputBox);
    await waitFor(page, Keyboard, (a) => a.found, 'the pinyin keyboard in landscape');
    await page.screenshot({ path: path.join(shots, 'web-level1-landscape.png') });
    // 余 alone is far down the candidates of yu: 有余 is typed as a word.
    const syllables = Level1.readings.map((r) => r.replace(/\d$/, ''));
    const characters = [...Level1.answer];
    await typeWord(page, [[syllables[0], characters[0]], [syllables[1], characters[1]],
      [syllables[2] + syllables[3], characters[2] + characters[3]]]);
    // The tab is closed as soon as the win shows: the ending bar takes taps (its buttons exist,
    // hidden, while the level is played, so being there tells nothing). A win kept has marked
    // level 1 played: the main levels go on after it, at level 2, nothing of level 1 in progress.
    await tap(page, Confirm);
    await waitFor(page, `${Ending}/WinButton`, (a) => a.found && a.tappable, 'level 1 won');
    await new Promise((r) => setTimeout(r, 40));
    await page.close();
    page = await openPage(browser, url);
    await tap(page, MainButton);
    await waitFor(page, LevelId, (a) => a.scene === 'GamePlay' && a.text === 'ID  2', 'level 2 after the tab was closed');
    check(true, 'a tab closed 40 ms after the win keeps it: the game goes on at level 2');

    // No network at all: the page, the game and level 2's pictures (seen on this page) come from
    // the service worker.
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction('window.tandleStarted === true', { timeout: StepTimeout });
    await tap(page, MainButton);
    await waitFor(page, LevelId, (a) => a.scene === 'GamePlay' && a.text === 'ID  2', 'level 2 offline');
    const until = Date.now() + StepTimeout;
    for (const picture of ['RefPicture', 'PuzzlePicture'])
      while (!(await showsDetail(page, `${Board}/LevelPanel/${picture}/Picture`))) {
        if (Date.now() > until) throw new Error(`level 2's ${picture} is not drawn offline`);
        await new Promise((r) => setTimeout(r, 100));
      }
    await page.screenshot({ path: path.join(shots, 'web-offline.png') });
    check(true, 'offline, a reload plays: the menu, then level 2 with its pictures');
    await page.setOfflineMode(false);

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

const { server, url: upstream } = await startServer();
const proxy = await startProxy(upstream);
try {
  await slowPhone(proxy.url);
  await run(proxy.url, proxy);
} catch (error) {
  failed = true;
  console.error(String(error.stack || error));
  console.error('--- page console ---\n' + consoleLines.slice(-60).join('\n'));
} finally {
  proxy.server.closeAllConnections?.();
  proxy.server.close();
  server.kill();
}
const errors = consoleLines.filter((l) => l.startsWith('[pageerror]') || l.includes('Tandle: the saved data could not'));
if (!failed && errors.length) {
  failed = true;
  console.error('errors on the page:\n' + errors.join('\n'));
}
if (process.env.TANDLE_WEB_TEST_CONSOLE === '1') console.log('--- page console ---\n' + consoleLines.join('\n'));
console.log(failed ? 'browser test FAILED' : 'browser test passed');
process.exit(failed ? 1 : 0);

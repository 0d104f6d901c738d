// The game in its web page, in headless Chromium (Debian's): the page is served from
// 127.0.0.1 as tools/web --serve serves it, played with the mouse, touch events and the keys,
// and read through the page's hook (window.laneRush.read: the console's `state`, `get`,
// `store get`, plus `where NAME` and `saved`). Each browser is one session that walks through
// the game and checks as it goes. Run by tools/test when Chromium is there:
//   node tests/web/page_test.mjs [SHOTS_FOLDER]
// (LR_WEB_PAGE=FOLDER serves another build of the page than build/web/app.)
// Exit 0 when every check passed.
import { chromium } from 'playwright-core';
import { PNG } from 'pngjs';
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const shots = process.argv[2] || null;
const CHROMIUM = process.env.LR_CHROMIUM || '/usr/bin/chromium';
const PHONE = { width: 405, height: 720 };  // 9:16 in CSS pixels

let passed = 0;
let failed = 0;
function check(name, ok, detail = '') {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${!ok && detail ? ' — ' + detail : ''}`);
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const settings = () => JSON.parse(readFileSync(join(root, 'settings', 'services.json'), 'utf8'));

// ---- The server -------------------------------------------------------------------------
function serve() {
  const folder = process.env.LR_WEB_PAGE || join(root, 'build', 'web', 'app');
  const server = spawn('python3', [join(root, 'tools', 'web_serve.py'), folder, '0'],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.stdout.once('data', (d) => {
      const m = /serving (http:\/\/127\.0\.0\.1:\d+\/)/.exec(String(d));
      m ? resolve({ server, url: m[1] }) : reject(new Error('the server said: ' + d));
    });
    server.once('exit', (code) => reject(new Error('the server ended with ' + code)));
  });
}

// ---- A browser with its own profile folder (its storage survives a reload and a restart) --
async function open(profile, url, viewport = PHONE) {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, headless: true, viewport, hasTouch: true, deviceScaleFactor: 1,
    args: ['--autoplay-policy=user-gesture-required'],
  });
  // The connection check's address is outside: it answers here, as a reachable site would.
  // The outside sites answer here, as reachable sites would: the connection check's address
  // and the earn-coins tab's links.
  const { probe, promotions } = settings();
  if (probe) await context.route(probe, (r) => r.fulfill({ status: 204, body: '' }));
  for (const p of promotions || []) await context.route(p.link, (r) => r.fulfill({ status: 200, body: 'an app' }));
  const page = context.pages()[0] || (await context.newPage());
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push('[pageerror] ' + e.message));
  page.on('response', (r) => { if (r.status() >= 400) errors.push(`[http ${r.status()}] ${r.url()}`); });
  const t0 = Date.now();
  await page.goto(url);
  const game = new Game(context, page, errors);
  game.loadedAt = t0;
  return game;
}

class Game {
  constructor(context, page, errors) {
    this.context = context;
    this.page = page;
    this.errors = errors;
  }
  read(line) { return this.page.evaluate((l) => window.laneRush && window.laneRush.ready ? window.laneRush.read(l) : null, line); }
  async until(what, test, ms = 20000) {
    const end = Date.now() + ms;
    let last = null;
    while (Date.now() < end) {
      last = await what();
      if (last && test(last)) return last;
      await sleep(50);
    }
    throw new Error(`timed out waiting: ${JSON.stringify(last)}`);
  }
  state() { return this.read('state'); }
  async text(name) { const g = await this.read('get ' + name); return g && g.ok ? g.text : null; }
  async panels() { const s = await this.state(); return (s && s.panels) || []; }
  // The page pixel a player presses for a shown button, from the game's own layout.
  async at(name) {
    const w = await this.until(() => this.read('where ' + name), (r) => r.ok);
    const box = await this.page.locator('#canvas').boundingBox();
    return { x: box.x + (w.x / w.width) * box.width, y: box.y + (w.y / w.height) * box.height };
  }
  async click(name) {  // the mouse
    const p = await this.at(name);
    await this.page.mouse.click(p.x, p.y);
  }
  async tap(name) {  // a finger
    const p = await this.at(name);
    await this.page.touchscreen.tap(p.x, p.y);
  }
  async swipe(dx, dy) {  // a finger drawn across the canvas, as touch events
    const box = await this.page.locator('#canvas').boundingBox();
    const x = box.x + box.width / 2;
    const y = box.y + box.height * 0.6;
    const cdp = await this.context.newCDPSession(this.page);
    const point = (i) => [{ x: x + (dx * i) / 6, y: y + (dy * i) / 6, id: 1 }];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(0) });
    for (let i = 1; i <= 6; i++) {
      await sleep(16);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(i) });
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await cdp.detach();
  }
  // Two quick taps of a finger at the canvas's centre, as touch events: the second in the
  // game's next frame (the page draws a few frames a second here, and a player's double tap
  // is about 0.1 s), so they are sent from inside the page, where frames are seen as they come.
  doubleTap() {
    return this.page.evaluate(async () => {
      const canvas = document.getElementById('canvas');
      const box = canvas.getBoundingClientRect();
      const at = { identifier: 1, target: canvas, clientX: box.x + box.width / 2, clientY: box.y + box.height / 2 };
      const tap = () => {
        const finger = new Touch(at);
        canvas.dispatchEvent(new TouchEvent('touchstart', { touches: [finger], targetTouches: [finger], changedTouches: [finger], bubbles: true, cancelable: true }));
        canvas.dispatchEvent(new TouchEvent('touchend', { touches: [], targetTouches: [], changedTouches: [finger], bubbles: true, cancelable: true }));
      };
      const frame = () => window.laneRush.read('state').frame;
      tap();
      const first = frame();
      while (frame() === first) await new Promise((next) => setTimeout(next, 5));
      tap();
      return frame() - first;
    });
  }
  // A key pressed and released, then `frames` of the game's frames for it to act.
  async key(name, frames = 2) {
    const frame = (await this.state()).frame;
    await this.page.keyboard.press(name);
    await this.until(() => this.state(), (s) => s.frame >= frame + frames, 10000);
  }
  async focus() { const s = await this.state(); return (s && s.focus) || ''; }
  async active(name) { const g = await this.read('get ' + name); return g && g.ok && g.active; }
  // Walks the menu's focus ring onto the button NAME with the arrow keys (towards it on screen,
  // the longer way first, each way from each button once) and presses it with Return.
  async pressByKeys(name) {
    const tried = new Set();
    const trail = [];
    for (let i = 0; i < 40; i++) {
      const at = await this.focus();
      trail.push(at);
      if (at === name) return this.key('Enter', 3);
      if (!at) { await this.key('ArrowDown', 1); continue; }  // the first key shows the ring
      const [from, to] = [await this.read('get ' + at), await this.read('get ' + name)];
      if (!from.centre || !to.centre) { await sleep(100); continue; }
      const dx = to.centre[0] - from.centre[0], dy = to.centre[1] - from.centre[1];
      const ways = [['ArrowRight', dx], ['ArrowLeft', -dx], ['ArrowUp', dy], ['ArrowDown', -dy]]
        .filter(([way]) => !tried.has(at + '|' + way)).sort((a, b) => b[1] - a[1]);
      if (!ways.length) break;
      tried.add(at + '|' + ways[0][0]);
      await this.key(ways[0][0], 1);
    }
    throw new Error(`the arrows did not reach ${name}: ${trail.join(' ')}`);
  }
  // The tab hidden as a browser hides it (another tab in front, another app on a phone): it is
  // told, and it gets no animation frames until it is shown again.
  async hide() {
    await this.page.evaluate(() => {
      window.heldFrames = [];
      window.shownFrame = window.requestAnimationFrame;
      window.requestAnimationFrame = (f) => { window.heldFrames.push(f); return 0; };
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
  }
  async show() {
    await this.page.evaluate(() => {
      delete document.visibilityState;
      delete document.hidden;
      window.requestAnimationFrame = window.shownFrame;
      document.dispatchEvent(new Event('visibilitychange'));
      for (const f of window.heldFrames.splice(0)) window.requestAnimationFrame(f);
    });
  }
  async shot(name) {
    const png = await this.page.locator('#canvas').screenshot();
    if (shots) writeFileSync(join(shots, name + '.png'), png);
    return PNG.sync.read(png);
  }
  close() { return this.context.close(); }
}

// How much of the picture is of the sky's and the road's many colours: the title and the run
// fill the canvas with the scene; a blank or single-colour canvas does not.
function colours(img) {
  const seen = new Set();
  for (let i = 0; i < img.data.length; i += 4 * 7) seen.add((img.data[i] >> 3) << 10 | (img.data[i + 1] >> 3) << 5 | img.data[i + 2] >> 3);
  return seen.size;
}
function difference(a, b) {
  let differ = 0;
  for (let i = 0; i < a.data.length; i += 4 * 5) {
    if (Math.abs(a.data[i] - b.data[i]) + Math.abs(a.data[i + 1] - b.data[i + 1]) + Math.abs(a.data[i + 2] - b.data[i + 2]) > 30) differ++;
  }
  return differ / (a.data.length / 20);
}

// ---- The checks ---------------------------------------------------------------------------
async function firstVisit(url, profile) {
  console.log('# first visit: the title, the menu, the settings in Arabic, the shop, a run');
  const game = await open(profile, url);
  await game.until(() => game.read('where Play_Btn'), (r) => r.ok, 60000);
  const title = await game.shot('web_title');
  check('the title is drawn with the scene', colours(title) > 40, `${colours(title)} colours`);
  const box = await game.page.locator('#canvas').boundingBox();
  check('the canvas fills the phone screen', Math.abs(box.width - PHONE.width) < 2 && Math.abs(box.height - PHONE.height) < 2,
        JSON.stringify(box));
  const size = await game.read('where Play_Btn');
  check('the game draws at the canvas size', size.width === PHONE.width && size.height === PHONE.height, JSON.stringify(size));

  const sound = () => game.page.evaluate(() => (typeof AL !== 'undefined' && AL.currentCtx ? AL.currentCtx.audioCtx.state : 'none'));
  // A browser holds sound until a gesture (headless Chromium lets it play: it is held here).
  const held = await game.page.evaluate(async () => { await AL.currentCtx.audioCtx.suspend(); return AL.currentCtx.audioCtx.state; });
  await game.click('Play_Btn');  // the mouse
  await game.until(() => game.panels(), (p) => p.includes('panelmain'));
  check('Play opens the menu', true);
  const started = await game.until(sound, (s) => s === 'running', 5000).catch(() => null);
  check('the sound starts with the first gesture', held === 'suspended' && started === 'running', `${held} -> ${started}`);

  // The calendar gift of the rewards menu: 200 coins, so the profile has some to keep.
  for (const name of ['ShowMenu', 'ShowReward_Panel', 'Reward_User']) await game.tap(name);
  const gift = await game.until(() => game.read('store get coin'), (r) => r.value === 200, 10000).catch(() => null);
  check('the rewards menu pays the calendar gift', gift !== null);
  await sleep(200);
  await game.shot('web_reward_en');
  for (const name of ['CloseReward_Screen', 'CloseReward_Panel', 'CloseMenu']) await game.tap(name);

  await game.tap('cliconthesetting');  // a finger
  await game.until(() => game.panels(), (p) => p.includes('showsetting'));
  const music = await game.read('store get Music');
  await game.tap('Music_On_Off_Btn');
  const musicAfter = await game.until(() => game.read('store get Music'), (r) => r.ok && JSON.stringify(r) !== JSON.stringify(music));
  check('a tap on the music switch changes the setting', musicAfter.value !== (music.value ?? 0), JSON.stringify([music, musicAfter]));
  await sleep(200);
  await game.shot('web_settings_en');
  await game.tap('Check_Language_Arabic');
  await game.until(() => game.text('settingsheading'), (t) => t === 'الإعدادات');
  check('Arabic is chosen in the settings', (await game.read('store get Language')).value === 1);
  await sleep(200);
  await game.shot('web_settings_ar');
  await game.tap('closeonthesetting');
  await game.until(() => game.text('playtext'), (t) => t === 'انطلق');
  check('the menu speaks Arabic', true);

  await game.tap('btnopenshopinthemain');
  await game.until(() => game.read('where CloseShop'), (r) => r.ok);
  await sleep(200);
  const shop = await game.shot('web_shop_ar');
  check('the shop opens', colours(shop) > 20, `${colours(shop)} colours`);
  // The earn-coins tab: a link opens in a new tab, after the connection check, and pays its
  // coins a moment later, as on desktop, even while the new tab hides the game's.
  const promotion = settings().promotions.find((p) => p.tag !== 'appios');
  await game.tap('onpenshopEarm');
  const unpaid = (await game.read('store get coin')).value;
  const [tab] = await Promise.all([game.context.waitForEvent('page', { timeout: 15000 }).catch(() => null), game.tap('jumptolink')]);
  check('a link opens in a new tab', tab !== null && tab.url() === promotion.link, tab && tab.url());
  await game.hide();
  const paid = await game.until(() => game.read('store get coin'), (r) => r.value === unpaid + Number(promotion.coins), 10000)
    .catch(() => null);
  check(`the link pays its ${promotion.coins} coins while the game's tab is hidden`, paid !== null,
        `coins ${unpaid} -> ${(await game.read('store get coin')).value}`);
  if (tab) await tab.close();
  await game.show();
  await game.page.bringToFront();  // back to the game's tab, as a player comes back
  await sleep(300);
  await game.shot('web_earn_coins_ar');

  // The upgrades tab sells a board: its price comes off the coins.
  await game.tap('onpenshop');
  await game.tap('OpenBigMenuHoverboard');
  await sleep(500);  // the row opens
  const rich = (await game.read('store get coin')).value;
  await game.tap('ClicBuyHoverboardInShop');
  const bought = await game.until(() => game.read('store get van'), (r) => r.value === 1, 5000).catch(() => null);
  const left = (await game.read('store get coin')).value;
  check('the shop sells a board for 300 coins', bought !== null && left === rich - 300, `coins ${rich} -> ${left}, boards ${JSON.stringify(bought)}`);
  check('the shop shows the coins left', (await game.text('txtcoininshop')) === String(left), await game.text('txtcoininshop'));
  await sleep(200);
  await game.shot('web_shop_board_ar');
  await game.tap('CloseShop');
  await game.until(() => game.read('where play'), (r) => r.ok);

  await game.tap('play');
  const running = await game.until(() => game.state(), (s) => s.isplay, 10000);
  check('the run starts', running.isplay);
  // The first run's lesson holds the run until the swipe to the right its hint asks for.
  const before = await game.until(() => game.state(), (s) => s.timeScale === 0, 20000);
  await game.swipe(160, 0);
  // At once the board, by a double tap (the swipe's press, held back by the lesson's hold, is
  // no first tap), before the next hint holds the run again.
  const gap = await game.doubleTap();
  const after = await game.until(() => game.state(), (s) => Math.abs(s.runner.pos[0] - before.runner.pos[0]) > 1, 5000)
    .catch(() => null);
  check('a swipe of touch events moves the runner one lane', after !== null,
        `x ${before.runner.pos[0]} -> ${after && after.runner.pos[0]}`);
  const riding = await game.until(() => game.state(), (s) => s.power.van, 5000).catch(() => null);
  check('a double tap of touch events puts the runner on the board', riding !== null, `the taps ${gap} frame(s) apart`);
  check('the board is used up', (await game.read('store get van')).value === 0, JSON.stringify(await game.read('store get van')));
  await sleep(300);
  const run = await game.shot('web_run_ar');
  const diff = difference(title, run);
  check('the screenshot shows the run (not the title)', colours(run) > 40 && diff > 0.2, `${colours(run)} colours, ${Math.round(diff * 100)} % changed`);

  const saved = await game.until(() => game.read('saved'), (r) => r.saved, 10000).catch(() => null);
  check('every write reached the browser storage', saved !== null);
  const coins = (await game.read('store get coin')).value;
  check('no error in the page console', game.errors.length === 0, game.errors.join(' | '));
  await game.close();
  return { coins, music: musicAfter.value };
}

async function secondVisit(url, profile, kept) {
  console.log('# the browser again: the profile kept its coins and settings; the mouse swipes too');
  const game = await open(profile, url);
  await game.until(() => game.read('where Play_Btn'), (r) => r.ok, 60000);
  check('the coins are kept', kept.coins > 0 && (await game.read('store get coin')).value === kept.coins, `${kept.coins}`);
  check('the music setting is kept', (await game.read('store get Music')).value === kept.music);
  check('the language is kept', (await game.text('Play_Btntext')) === 'العب');
  await game.shot('web_title_ar');
  await game.page.reload();
  await game.until(() => game.read('where Play_Btn'), (r) => r.ok, 60000);
  check('a reload keeps them too', (await game.read('store get Language')).value === 1 &&
        (await game.read('store get coin')).value === kept.coins);
  check('no error in the page console', game.errors.length === 0, game.errors.join(' | '));
  await game.close();
}

async function damagedProfile(url, profile) {
  console.log('# a damaged profile in the browser storage: put aside, the game starts afresh');
  const game = await open(profile, url);
  await game.until(() => game.read('where Play_Btn'), (r) => r.ok, 60000);
  await game.page.evaluate(() => new Promise((resolve, reject) => {
    FS.writeFile('/profile/profile.sqlite', 'this is no database '.repeat(300));
    FS.syncfs(false, (err) => (err ? reject(err) : resolve()));
  }));
  await game.page.reload();
  await game.until(() => game.read('where Play_Btn'), (r) => r.ok, 60000);
  const coin = await game.read('store get coin');
  check('the game starts from fresh values', coin.ok && (coin.value == null || coin.value === 0), JSON.stringify(coin));
  const kept = await game.page.evaluate(() => FS.analyzePath('/profile/profile.sqlite.bad').exists);
  check('the damaged file is kept aside as profile.sqlite.bad', kept);
  check('no error in the page console', game.errors.length === 0, game.errors.join(' | '));
  await game.close();
}

async function desktopWindow(url, profile) {
  console.log('# a desktop window: the portrait column keeps its layout; the keys walk the menu and play; the tab hidden pauses the run');
  const game = await open(profile, url, { width: 1280, height: 720 });
  await game.until(() => game.read('where Play_Btn'), (r) => r.ok, 60000);
  const box = await game.page.locator('#canvas').boundingBox();
  check('a wide window shows a 9:16 column, centred', Math.abs(box.width / box.height - 9 / 16) < 0.01 &&
        Math.abs(box.x + box.width / 2 - 640) < 2, JSON.stringify(box));
  await game.key('Enter', 3);  // the title's one button
  await game.until(() => game.panels(), (p) => p.includes('panelmain'), 5000);
  check('Return on the title opens the menu', true);
  await game.key('ArrowDown', 1);
  const first = await game.focus();
  await game.key('ArrowRight', 1);
  const second = await game.focus();
  check('the arrows show the focus and move it on the menu', first !== '' && second !== '' && first !== second, `${first} -> ${second}`);
  await game.pressByKeys('cliconthesetting');
  const opened = await game.until(() => game.panels(), (p) => p.includes('showsetting'), 5000).catch(() => null);
  await sleep(200);
  await game.shot('web_keys_settings');
  await game.key('Escape', 3);
  const closed = await game.until(() => game.panels(), (p) => !p.includes('showsetting') && p.includes('panelmain'), 5000).catch(() => null);
  check('Return opens the focused screen and Escape closes it', opened !== null && closed !== null, JSON.stringify(await game.panels()));
  await game.pressByKeys('play');
  await game.until(() => game.state(), (s) => s.isplay, 10000);
  check('Return on Play starts the run', true);
  // The mouse drags a swipe as on desktop: the one to the right the lesson's first hint holds the run for.
  const before = await game.until(() => game.state(), (s) => s.timeScale === 0, 20000);
  const c = { x: box.x + box.width / 2, y: box.y + box.height * 0.6 };
  await game.page.mouse.move(c.x, c.y);
  await game.page.mouse.down();
  for (let i = 1; i <= 6; i++) { await game.page.mouse.move(c.x + (100 * i) / 6, c.y); await sleep(16); }
  await game.page.mouse.up();
  const lane = before.runner.pos[0] + 2.5;  // lanes are 2.5 apart
  const moved = await game.until(() => game.state(), (s) => Math.abs(s.runner.pos[0] - lane) < 0.05, 5000).catch(() => null);
  check('a mouse drag moves the runner one lane', moved !== null, `x ${before.runner.pos[0]} -> ${(await game.state()).runner.pos[0]}`);
  // A hidden tab: the page gets no more animation frames, as when a phone's other app comes up.
  await game.hide();
  const paused = await game.until(() => game.state(), (s) => s.timeScale === 0, 5000).catch(() => null);
  const panel = await game.until(() => game.active('panelpause'), (a) => a, 5000).catch(() => false);
  check('a hidden tab pauses the run', paused !== null && panel, `time scale ${paused && paused.timeScale}, pause panel ${panel}`);
  await game.show();
  await sleep(300);
  await game.shot('web_desktop_paused');
  await game.key('Escape', 3);  // the pause key, on the pause panel: the run goes on (after a count down)
  const goesOn = await game.until(() => game.state(), (s) => s.timeScale > 0, 30000).then(() => true).catch(() => false);
  check('Escape on the pause panel goes on with the run', goesOn);
  // The game's key bindings: the left arrow makes the swipe the next hint holds the run for.
  const next = await game.until(() => game.state(), (s) => s.timeScale === 0 && s.runner.pos[2] > before.runner.pos[2] + 12, 30000)
    .catch(() => game.state());
  await game.key('ArrowLeft', 1);
  const back = await game.until(() => game.state(), (s) => lane - s.runner.pos[0] > 1, 5000).catch(() => null);
  check('the left arrow moves the runner one lane back', back !== null,
        `x ${lane} -> ${(await game.state()).runner.pos[0]} (held at depth ${next.runner.pos[2]}: ${next.timeScale === 0})`);
  check('no error in the page console', game.errors.length === 0, game.errors.join(' | '));
  await game.close();
}

const temp = mkdtempSync(join(tmpdir(), 'lanerush-web-'));
if (shots) mkdirSync(shots, { recursive: true });
const { server, url } = await serve();
try {
  const kept = await firstVisit(url, join(temp, 'phone'));
  await secondVisit(url, join(temp, 'phone'), kept);
  await damagedProfile(url, join(temp, 'phone'));
  await desktopWindow(url, join(temp, 'desktop'));
} catch (e) {
  check('the page plays', false, e.stack);
} finally {
  server.kill();
  rmSync(temp, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);

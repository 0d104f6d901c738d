// The web page's load time in headless Chromium: from the navigation's start to the game's
// first frame and to the title's first frame (the Play button shown), N cold loads (a new
// browser profile each: nothing cached, no saved profile) and after each a warm reload.
//   tools/web && (cd tests/web && npm ci) && node bench/web/load_time.mjs [N]
import { chromium } from '../../tests/web/node_modules/playwright-core/index.mjs';
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const N = Number(process.argv[2] || 5);
const median = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];

const server = spawn('python3', [join(root, 'tools', 'web_serve.py'), join(root, 'build', 'web', 'app'), '0'],
                     { stdio: ['ignore', 'pipe', 'inherit'] });
const url = await new Promise((resolve) => server.stdout.once('data', (d) => resolve(/(http:\S+)/.exec(String(d))[1])));

// Milliseconds since the navigation began, read in the page when each moment is first seen.
async function timeLoad(page) {
  const times = {};
  for (;;) {
    const t = await page.evaluate(() => {
      const r = window.laneRush;
      if (!r || !r.ready) return null;
      const s = r.read('state');
      return { now: performance.now(), frame: s.frame, title: r.read('where Play_Btn').ok };
    }).catch(() => null);
    if (t && t.frame >= 1 && times.firstFrame === undefined) times.firstFrame = t.now;
    if (t && t.title) { times.title = t.now; return times; }
    await new Promise((r) => setTimeout(r, 5));
  }
}

const cold = [], warm = [];
for (let i = 0; i < N; i++) {
  const profile = mkdtempSync(join(tmpdir(), 'lanerush-load-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium', headless: true, viewport: { width: 405, height: 720 } });
  const page = context.pages()[0] || (await context.newPage());
  await page.goto(url);
  cold.push(await timeLoad(page));
  await page.reload();
  warm.push(await timeLoad(page));
  await context.close();
  rmSync(profile, { recursive: true, force: true });
}
server.kill();
const line = (name, rows) => console.log(`${name}: first frame ${Math.round(median(rows.map((r) => r.firstFrame)))} ms ` +
  `[${rows.map((r) => Math.round(r.firstFrame)).join(', ')}], title ${Math.round(median(rows.map((r) => r.title)))} ms ` +
  `[${rows.map((r) => Math.round(r.title)).join(', ')}]`);
line(`cold (median of ${N})`, cold);
line(`warm (median of ${N})`, warm);

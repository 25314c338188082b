#!/usr/bin/env node
// Checks the built page in Debian's Chromium with a fake bridge: node test/browser/run.mjs <dist folder>.
// Screenshots go to ui/test-results/ for a reviewer to look at.
import { createRequire } from 'node:module';
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from './serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const ui = resolve(here, '..', '..');
const require = createRequire(join(ui, 'package.json'));
const { chromium } = require('playwright-core');

const dist = resolve(process.argv[2] ?? join(ui, 'dist'));
const shots = join(ui, 'test-results');
mkdirSync(shots, { recursive: true });

const fixture = (name) => JSON.parse(readFileSync(join(ui, 'test', 'fixtures', `${name}.json`), 'utf8'));
const gates = fixture('gate');
const standing = fixture('standing');
const fake_bridge = readFileSync(join(here, 'fake_bridge.js'), 'utf8');

const checks = [];
const check = (name, body) => checks.push({ name, body });

function expect_equal(actual, expected, what) {
  const [a, e] = [JSON.stringify(actual), JSON.stringify(expected)];
  if (a !== e) throw new Error(`${what}: expected ${e}, got ${a}`);
}

// ---- the checks ---------------------------------------------------------------------------------------------

check('the build holds exactly the page files, named by their content', async () => {
  const assets = readdirSync(join(dist, 'assets')).sort();
  expect_equal(readdirSync(dist).sort(), ['assets', 'index.html'], 'top of the page files');
  expect_equal(assets.length, 23, 'files under assets/');
  const stems = assets.map((name) => name.replace(/-[A-Za-z0-9_-]{8}\.[a-z0-9]+$/, '')).sort();
  expect_equal(
    stems,
    [
      'alchemy', 'blacksmithing', 'cinzel-500', 'cinzel-600', 'cinzel-700', 'cooking', 'enchanting', 'engineering',
      'first-aid', 'fishing', 'herbalism', 'ibm-plex-sans-400', 'ibm-plex-sans-500', 'ibm-plex-sans-600', 'index',
      'index', 'jetbrains-mono-400', 'jetbrains-mono-500', 'leatherworking', 'medallion', 'mining', 'skinning',
      'tailoring',
    ],
    'names before their hashes',
  );
  const html = readFileSync(join(dist, 'index.html'), 'utf8');
  const script = assets.find((name) => name.endsWith('.js'));
  const sheet = assets.find((name) => name.endsWith('.css'));
  if (!html.includes(`src="/assets/${script}"`) || !html.includes(`href="/assets/${sheet}"`)) {
    throw new Error('index.html does not name the script and the style sheet');
  }
  if (/<style|style=|<script>/.test(html)) throw new Error('index.html holds an inline script or style');
  const css = readFileSync(join(dist, 'assets', sheet), 'utf8');
  for (const name of assets.filter((asset) => !/\.(js|css)$/.test(asset))) {
    const uses = css.split(`/assets/${name}`).length - 1;
    if (uses !== (name.startsWith('medallion') ? 2 : 1)) throw new Error(`the style sheet names ${name} ${uses} times`);
  }
  const js = readFileSync(join(dist, 'assets', script), 'utf8');
  if (/\/assets\//.test(js)) throw new Error('the script bundle names a page file');
});

check('the signed-out door', async ({ open }) => {
  const page = await open({ gate: { ok: gates.signed_out } });
  await page.waitForSelector('.gate-title');
  await page.evaluate(() => document.fonts.ready);
  const fonts = await page.evaluate(() =>
    ['700 16px Cinzel', '500 16px Cinzel', '600 16px Cinzel', '400 16px "IBM Plex Sans"'].map((font) =>
      document.fonts.check(font),
    ),
  );
  expect_equal(fonts, [true, true, true, true], 'faces loaded');
  expect_equal(await page.locator('.gate-says').count(), 0, 'says lines');
  expect_equal(await calls(page), [{ cmd: 'gate', args: {} }], 'calls');
  await page.screenshot({ path: join(shots, 'gate-signed-out.png') });
});

check('signing in opens the frame with its first asks', async ({ open }) => {
  const page = await open({ gate: { ok: gates.signed_out }, sign_in: { ok: gates.signing_in }, standing: { ok: standing } });
  await page.click('text=Sign in with Battle.net');
  await page.waitForSelector('.gate-press:disabled');
  await page.waitForSelector('text=Cancel');
  await page.screenshot({ path: join(shots, 'gate-signing-in.png') });
  await page.evaluate((open_answer) => (window.__shell.answers.gate = { ok: open_answer }), gates.open);
  await page.waitForSelector('nav.rail', { timeout: 5_000 });
  await page.waitForSelector('.standing-place');
  expect_equal(
    (await calls(page)).map((call) => call.cmd),
    ['gate', 'sign_in', 'gate', 'standing'],
    'calls in order',
  );
  expect_equal(await page.textContent('.rail-account b'), 'Thrall#1234', 'account name');
  expect_equal(await page.getAttribute('.standing-dot', 'class'), 'standing-dot tone-up', 'tone dot');
  await page.screenshot({ path: join(shots, 'frame.png') });
});

check('a market change replaces the standing', async ({ open }) => {
  const page = await open({ gate: { ok: gates.open }, standing: { ok: standing } });
  await page.waitForSelector('.standing-place');
  const changed = { ...standing, place: 'Silverpine · Horde · rescanned', last: 'Last scan just now', tone: 'caution' };
  await page.evaluate((payload) => window.__tavik_event('market_changed', JSON.stringify(payload)), changed);
  await page.waitForSelector('text=Last scan just now');
  expect_equal(await page.getAttribute('.standing-dot', 'class'), 'standing-dot tone-caution', 'tone dot');
  expect_equal(await calls(page).then((all) => all.filter((call) => call.cmd === 'standing').length), 1, 'standing asks');
});

check("a rejected command's detail is shown as it came", async ({ open }) => {
  const page = await open({
    gate: { ok: gates.open },
    standing: { reject: 'invalid args `x` for command `standing`: unexpected key' },
  });
  await page.waitForSelector('.standing.tone-down');
  expect_equal(
    await page.textContent('.standing'),
    'invalid args `x` for command `standing`: unexpected key',
    'top bar',
  );
  const door = await open({ gate: { err: { kind: 'account', detail: 'The kept sign-in could not be read.' } } });
  await door.waitForSelector('.gate-says');
  expect_equal(await door.textContent('.gate-says'), 'The kept sign-in could not be read.', 'gate page');
  expect_equal(await door.locator('.gate-door button').count(), 0, 'buttons on the failure');
  await door.screenshot({ path: join(shots, 'gate-failed.png') });
});

check('the unreachable view', async ({ open }) => {
  const page = await open({ gate: { ok: gates.unreachable } });
  await page.waitForSelector('text=Try again');
  await page.click('text=Try again');
  await page.waitForFunction(() => window.__shell.calls.length === 2);
  await page.screenshot({ path: join(shots, 'gate-unreachable.png') });
});

check('the rail switches screens, shows the reserved ones and signs out', async ({ open }) => {
  const page = await open({
    gate: { ok: gates.open },
    standing: { ok: standing },
    sign_out: { ok: gates.signed_out },
  });
  await page.click('.rail-item:has-text("Portfolio")');
  await page.waitForSelector('.reserved-title:has-text("Portfolio")');
  expect_equal(await page.getAttribute('.rail-item:has-text("Portfolio")', 'aria-current'), 'page', 'current entry');
  await page.hover('.rail-item:has-text("Market")');
  await page.screenshot({ path: join(shots, 'frame-reserved.png') });
  await page.click('text=Sign out');
  await page.waitForSelector('.gate-title');
  expect_equal((await calls(page)).at(-1), { cmd: 'sign_out', args: {} }, 'last call');
});

check('a market change that does not read is reported to the program', async ({ open }) => {
  const page = await open({ gate: { ok: gates.open }, standing: { ok: standing }, client_broke: { ok: null } });
  await page.waitForSelector('.standing-place');
  await page.evaluate(() => window.__tavik_event('market_changed', '{"place":'));
  await page.waitForFunction(() => window.__shell.calls.some((call) => call.cmd === 'client_broke'));
  const [report] = (await calls(page)).filter((call) => call.cmd === 'client_broke');
  if (!/^a market change could not be read: SyntaxError/.test(report.args.detail)) {
    throw new Error(`report: ${report.args.detail}`);
  }
  expect_equal(await page.textContent('.standing-place'), standing.place, 'standing kept');
});

// ---- running --------------------------------------------------------------------------------------------------

function calls(page) {
  return page.evaluate(() => window.__shell.calls);
}

const server = await serve(dist);
const profile = mkdtempSync(join(tmpdir(), 'tavik-page-checks-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: '/usr/bin/chromium',
  viewport: { width: 1360, height: 860 },
  args: [
    '--headless',
    '--no-sandbox',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
  ],
});

let passed = 0;
let failed = 0;
try {
  for (const { name, body } of checks) {
    const pages = [];
    const problems = [];
    const open = async (answers) => {
      const page = await context.newPage();
      pages.push(page);
      page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
      page.on('console', (message) => {
        if (message.type() === 'error') problems.push(`console: ${message.text()}`);
      });
      await page.addInitScript({ content: `(${fake_bridge})(${JSON.stringify(answers)});` });
      await page.goto(`${server.origin}/`);
      return page;
    };
    try {
      await body({ open });
      for (const page of pages) {
        const violations = await page.evaluate(() => window.__shell.violations);
        if (violations.length) problems.push(`content policy: ${violations.join(', ')}`);
      }
      if (problems.length) throw new Error(problems.join('\n'));
      passed += 1;
      console.log(`ok     ${name}`);
    } catch (error) {
      failed += 1;
      console.log(`FAILED ${name}\n       ${String(error.stack ?? error).split('\n').join('\n       ')}`);
    } finally {
      for (const page of pages) await page.close();
    }
  }
} finally {
  await context.close();
  await server.close();
  rmSync(profile, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);

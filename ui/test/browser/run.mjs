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
const flips = fixture('flip_board');
const sent = fixture('send_sent');
const item = fixture('item_page');
const tooltip = fixture('tooltip');
const market = fixture('market_board');
const items = fixture('item_list');
const shuffles = fixture('shuffle_board');
const profession = fixture('shuffle_profession');
const batch = fixture('shuffle_batch');
const farm = fixture('farm_board');
const crates = fixture('crate_board');
const writs = fixture('writ_board');
const writs_sent = fixture('writs_sent');
const turnins = fixture('turnin_board');
const sources = fixture('turnin_sources');
const signed_in = { gate: { ok: gates.open }, standing: { ok: standing }, flip_board: { ok: flips } };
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
  const page = await open({
    gate: { ok: gates.signed_out },
    sign_in: { ok: gates.signing_in },
    standing: { ok: standing },
    flip_board: { ok: flips },
  });
  await page.click('text=Sign in with Battle.net');
  await page.waitForSelector('.gate-press:disabled');
  await page.waitForSelector('text=Cancel');
  await page.screenshot({ path: join(shots, 'gate-signing-in.png') });
  await page.evaluate((open_answer) => (window.__shell.answers.gate = { ok: open_answer }), gates.open);
  await page.waitForSelector('nav.rail', { timeout: 5_000 });
  await page.waitForSelector('.standing-place');
  expect_equal(
    (await calls(page)).map((call) => call.cmd),
    ['gate', 'sign_in', 'gate', 'flip_board', 'standing'],
    'calls in order',
  );
  await page.waitForSelector('.flip-table');
  expect_equal(await page.textContent('.rail-account b'), 'Thrall#1234', 'account name');
  expect_equal(await page.getAttribute('.standing-dot', 'class'), 'standing-dot tone-up', 'tone dot');
  await page.screenshot({ path: join(shots, 'frame.png') });
});

check('a market change replaces the standing', async ({ open }) => {
  const page = await open(signed_in);
  await page.waitForSelector('.standing-place');
  const changed = { ...standing, place: 'Silverpine · Horde · rescanned', last: 'Last scan just now', tone: 'caution' };
  await page.evaluate((payload) => window.__tavik_event('market_changed', JSON.stringify(payload)), changed);
  await page.waitForSelector('text=Last scan just now');
  expect_equal(await page.getAttribute('.standing-dot', 'class'), 'standing-dot tone-caution', 'tone dot');
  expect_equal(await calls(page).then((all) => all.filter((call) => call.cmd === 'standing').length), 1, 'standing asks');
});

check("a rejected command's detail is shown as it came", async ({ open }) => {
  const page = await open({
    ...signed_in,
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
  const page = await open({ ...signed_in, sign_out: { ok: gates.signed_out } });
  await page.click('.rail-item:has-text("Portfolio")');
  await page.waitForSelector('.reserved-title:has-text("Portfolio")');
  expect_equal(await page.getAttribute('.rail-item:has-text("Portfolio")', 'aria-current'), 'page', 'current entry');
  await page.hover('.rail-item:has-text("Market")');
  await page.screenshot({ path: join(shots, 'frame-reserved.png') });
  await page.click('text=Sign out');
  await page.waitForSelector('.gate-title');
  expect_equal((await calls(page)).at(-1), { cmd: 'sign_out', args: {} }, 'last call');
});

check('at the smallest window the rail keeps its foot whole and scrolls its middle group', async ({ open }) => {
  const page = await open(signed_in);
  await page.setViewportSize({ width: 1024, height: 640 });
  await page.waitForSelector('.rail-account .gate-link');
  await page.evaluate(() => document.fonts.ready);
  const rail = await page.evaluate(() => {
    const box = (element) => element.getBoundingClientRect();
    const nav = document.querySelector('.rail');
    const [, middle, foot] = nav.querySelectorAll(':scope > .rail-group');
    // Whole: inside the rail's padding. Seen: what the window shows at the middle and both ends of each line.
    const floor = box(nav).bottom - parseFloat(getComputedStyle(nav).paddingBottom);
    const whole = (element) => box(element).top >= box(foot).top && box(element).bottom <= floor + 0.5;
    const seen = (element) => {
      const { left, right, top, bottom } = box(element);
      const y = (top + bottom) / 2;
      return [left + 2, (left + right) / 2, right - 2].every((x) => element.contains(document.elementFromPoint(x, y)));
    };
    const lines = [...foot.querySelectorAll('.rail-foot, .rail-account b, .gate-link')];
    const scrolls = middle.scrollHeight > middle.clientHeight;
    middle.scrollTop = middle.scrollHeight;
    const last = [...middle.querySelectorAll('.rail-item')].at(-1);
    return {
      rail_overflows: nav.scrollHeight > nav.clientHeight,
      // Nothing of the middle group shows in the gap over the foot.
      gap_over_foot_clear: document.elementFromPoint(box(nav).left + box(nav).width / 2, box(foot).top - 10) === nav,
      foot_whole: lines.map(whole),
      foot_seen: lines.map(seen),
      middle_scrolls: scrolls,
      last_item_reached: box(last).bottom <= box(middle).bottom && seen(last),
    };
  });
  expect_equal(
    rail,
    {
      rail_overflows: false,
      gap_over_foot_clear: true,
      foot_whole: [true, true, true],
      foot_seen: [true, true, true],
      middle_scrolls: true,
      last_item_reached: true,
    },
    'the rail at 1024×640',
  );
  await page.screenshot({ path: join(shots, 'frame-smallest.png') });
});

check('a market change that does not read is reported to the program', async ({ open }) => {
  const page = await open({ ...signed_in, client_broke: { ok: null } });
  await page.waitForSelector('.standing-place');
  await page.evaluate(() => window.__tavik_event('market_changed', '{"place":'));
  await page.waitForFunction(() => window.__shell.calls.some((call) => call.cmd === 'client_broke'));
  const [report] = (await calls(page)).filter((call) => call.cmd === 'client_broke');
  if (!/^a market change could not be read: SyntaxError/.test(report.args.detail)) {
    throw new Error(`report: ${report.args.detail}`);
  }
  expect_equal(await page.textContent('.standing-place'), standing.place, 'standing kept');
});

check('the Flip screen: its menus, a send and its strip, and a market change asking again', async ({ open, context }) => {
  const page = await open({ ...signed_in, send_to_game: { ok: sent }, take_from_game: 'hold' });
  await page.waitForSelector('.flip-table');
  await page.screenshot({ path: join(shots, 'flip.png') });
  await page.click('.menu-button:has-text("Everything")');
  await page.waitForSelector('.show-panel');
  await page.hover('.show-line:has-text("Price gap")');
  await page.screenshot({ path: join(shots, 'flip-show-menu.png') });
  await page.click('.menu-button:has-text("Filters")');
  await page.waitForSelector('.filter-panel');
  expect_equal(await page.locator('.show-panel').count(), 0, 'show menus open');
  await page.screenshot({ path: join(shots, 'flip-filter-menu.png') });
  await page.keyboard.press('Escape');
  await page.click('button[aria-label="Put this flip in the game"] >> nth=0');
  await page.waitForSelector('.sent-says');
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(page.url()).origin });
  await page.click('text=Copy code');
  await page.waitForSelector('button:has-text("Copied")');
  expect_equal(await page.evaluate(() => navigator.clipboard.readText()), sent.sent.code, 'clipboard');
  await page.screenshot({ path: join(shots, 'flip-sent.png') });
  const boards = () => calls(page).then((all) => all.filter((call) => call.cmd === 'flip_board'));
  await page.waitForFunction(() => window.__shell.calls.filter((call) => call.cmd === 'flip_board').length === 2);
  expect_equal(
    (await calls(page)).find((call) => call.cmd === 'send_to_game'),
    { cmd: 'send_to_game', args: { flip: 'f-2772-quick', within: { kind: 'kept' } } },
    'the send',
  );
  await page.click('.segment:has-text("24h")');
  await page.waitForFunction(() => window.__shell.calls.filter((call) => call.cmd === 'flip_board').length === 3);
  await page.evaluate((payload) => window.__tavik_event('market_changed', JSON.stringify(payload)), standing);
  await page.waitForFunction(() => window.__shell.calls.filter((call) => call.cmd === 'flip_board').length === 4);
  const [, , third, fourth] = await boards();
  expect_equal(fourth.args, third.args, 'the re-ask after a market change');
  expect_equal(third.args.within, { kind: 'set', within: 'day' }, 'the picked time window');
  expect_equal(await page.locator('.sent-says').count(), 0, 'strips after a market change');
});

check("a refused clipboard and a rejected send's text", async ({ open, allow }) => {
  allow(/^page error: copy the code: NotAllowedError: Write blocked$/);
  const page = await open({
    ...signed_in,
    send_to_game: { ok: sent },
    take_from_game: { err: { kind: 'game', detail: 'Flips.lua could not be written for the game: read-only' } },
    client_broke: { ok: null },
  });
  await page.waitForSelector('.flip-table');
  await page.click('button[aria-label="Take this flip out of the game"]');
  await page.waitForSelector('.sent-strip.tone-caution');
  expect_equal(
    await page.textContent('.sent-strip'),
    'The flip could not be sent: Flips.lua could not be written for the game: read-only',
    'strip',
  );
  await page.click('button[aria-label="Put this flip in the game"] >> nth=0');
  await page.waitForSelector('.sent-says');
  await page.evaluate(() => (navigator.clipboard.writeText = () => Promise.reject(new DOMException('Write blocked', 'NotAllowedError'))));
  await page.click('text=Copy code');
  await page.waitForSelector('button:has-text("Select it and press Ctrl+C")');
  await page.waitForFunction(() => window.__shell.calls.some((call) => call.cmd === 'client_broke'));
  const [report] = (await calls(page)).filter((call) => call.cmd === 'client_broke');
  expect_equal(report.args, { level: 'error', detail: 'unhandled: Unheard: copy the code: NotAllowedError: Write blocked' }, 'report');
});

check('the item page from a full answer, opened from the flip list', async ({ open }) => {
  const page = await open({ ...signed_in, item_page: { ok: item }, item_tooltip: { ok: tooltip }, item_list: 'hold' });
  await page.waitForSelector('.flip-table');
  await page.click('.item-link:has-text("Iron Ore")');
  await page.waitForSelector('.tooltip-card[aria-label="Tooltip"]');
  expect_equal(await page.getAttribute('.rail-item:has-text("Items")', 'aria-current'), 'page', 'current entry');
  const asked = (await calls(page)).filter((call) => call.cmd.startsWith('item_'));
  expect_equal(
    asked,
    [
      { cmd: 'item_page', args: { key: 'i:2772' } },
      { cmd: 'item_tooltip', args: { key: 'i:2772' } },
    ],
    'item asks',
  );
  // The stage scrolls, not the document: a tall window shows the whole page at once.
  await page.setViewportSize({ width: 1360, height: 2200 });
  await page.screenshot({ path: join(shots, 'item-page.png') });
  await page.setViewportSize({ width: 1360, height: 860 });
  const chart = page.locator('.market-frame');
  await chart.scrollIntoViewIfNeeded();
  await page.hover('.hover-col >> nth=4');
  await chart.screenshot({ path: join(shots, 'item-chart-tip.png') });
  await page.focus('.hover-col >> nth=12');
  const tip = await page.evaluate(() => {
    const column = document.querySelectorAll('.hover-col')[12];
    const line = column.querySelector('.hover-line').getBoundingClientRect();
    const box = column.querySelector('.tip').getBoundingClientRect();
    return { visible: getComputedStyle(column.querySelector('.tip')).visibility, right_of_line: box.left > line.left };
  });
  expect_equal(tip, { visible: 'visible', right_of_line: false }, 'a left tip');
  await page.evaluate((payload) => window.__tavik_event('market_changed', JSON.stringify(payload)), standing);
  await page.waitForFunction(() => window.__shell.calls.filter((call) => call.cmd === 'item_page').length === 2);
  await page.waitForTimeout(200);
  expect_equal((await calls(page)).filter((call) => call.cmd === 'item_tooltip').length, 1, 'tooltip asks');
  await page.setViewportSize({ width: 980, height: 860 });
  await page.screenshot({ path: join(shots, 'item-page-narrow.png') });
  await page.click('text=← All items');
  await page.waitForSelector('.search-input');
});

check('the tooltip card is quiet while it waits, when it fails and when the item has none', async ({ open }) => {
  const quiet = 'rgb(140, 130, 108)';
  const colour = (page) => page.evaluate(() => getComputedStyle(document.querySelector('.tooltip-card')).color);
  const opened = async (tooltip_answer) => {
    const page = await open({ ...signed_in, item_page: { ok: item }, item_tooltip: tooltip_answer, item_list: 'hold' });
    await page.waitForSelector('.flip-table');
    await page.click('.item-link:has-text("Iron Ore")');
    await page.waitForSelector('.tooltip-card');
    return page;
  };
  const page = await opened('hold');
  await page.waitForSelector('.tooltip-card.tooltip-waiting:has-text("Reading the tooltip")');
  expect_equal(await colour(page), quiet, 'waiting');
  await page.evaluate(() => window.__shell.release('item_tooltip', { reject: 'Wowhead could not be reached' }));
  await page.waitForSelector('.tooltip-card.tooltip-waiting:has-text("could not be read")');
  expect_equal(await colour(page), quiet, 'failed');
  const none = await opened({ ok: { kind: 'missing', says: 'Wowhead has no tooltip for this item.' } });
  await none.waitForSelector('.tooltip-card.tooltip-waiting:has-text("no tooltip")');
  expect_equal(await colour(none), quiet, 'no tooltip');
  const shown = await opened({ ok: tooltip });
  await shown.waitForSelector('.tooltip-card[aria-label="Tooltip"]');
  expect_equal(await colour(shown), 'rgb(238, 232, 218)', 'a shown tooltip');
});

check('the Market screen from a full answer: an item opens from the fastest list', async ({ open }) => {
  const page = await open({ ...signed_in, market_board: { ok: market }, item_page: 'hold' });
  await page.waitForSelector('.flip-table');
  await page.click('.rail-item:has-text("Market")');
  await page.waitForSelector('.two-up .card-title:has-text("Your scans")');
  expect_equal((await calls(page)).filter((call) => call.cmd === 'market_board'), [{ cmd: 'market_board', args: {} }], 'asks');
  const halves = await page.evaluate(() =>
    [...document.querySelectorAll('.two-up > .card')].map((card) => Math.round(card.getBoundingClientRect().top)),
  );
  expect_equal(halves[0], halves[1], 'the two cards side by side');
  await page.screenshot({ path: join(shots, 'market.png') });
  await page.evaluate((payload) => window.__tavik_event('market_changed', JSON.stringify(payload)), standing);
  await page.waitForFunction(() => window.__shell.calls.filter((call) => call.cmd === 'market_board').length === 2);
  await page.click('.item-link:has-text("Arcanite Bar")');
  await page.waitForSelector('text=← All items');
  expect_equal((await calls(page)).at(-1), { cmd: 'item_page', args: { key: 'i:12360' } }, 'the opened item');
  await page.setViewportSize({ width: 980, height: 860 });
  await page.click('.rail-item:has-text("Market")');
  await page.waitForSelector('.two-up .card-title:has-text("Your scans")');
  await page.screenshot({ path: join(shots, 'market-narrow.png') });
});

check('the Items screen: searching, sorting and opening an item', async ({ open }) => {
  const page = await open({ ...signed_in, item_list: { ok: items }, item_page: 'hold' });
  await page.waitForSelector('.flip-table');
  await page.click('.rail-item:has-text("Items")');
  await page.waitForSelector('.table .item-link:has-text("Runecloth")');
  await page.click('.search-input');
  await page.keyboard.type('ba');
  await page.click('.sort:has-text("Profit each")');
  await page.waitForFunction(() => window.__shell.calls.filter((call) => call.cmd === 'item_list').length === 4);
  expect_equal(
    (await calls(page)).filter((call) => call.cmd === 'item_list').map((call) => call.args),
    [
      { sort: 'sales', asked: '' },
      { sort: 'sales', asked: 'b' },
      { sort: 'sales', asked: 'ba' },
      { sort: 'profit', asked: 'ba' },
    ],
    'the asks',
  );
  const mark = await page.evaluate(() => getComputedStyle(document.querySelector('.sort-current'), '::after').content);
  expect_equal(mark, '" ▾"', "the current heading's mark");
  await page.hover('.table tbody tr >> nth=2');
  await page.screenshot({ path: join(shots, 'items.png') });
  await page.click('.item-link:has-text("Nexus Crystal")');
  await page.waitForSelector('text=← All items');
  expect_equal((await calls(page)).at(-1), { cmd: 'item_page', args: { key: 'i:20725' } }, 'the opened item');
});

check('the Shuffles screen: the board, a profession page and a card counted past its batches', async ({ open }) => {
  const page = await open({
    ...signed_in,
    shuffle_board: { ok: shuffles },
    shuffle_profession: { ok: profession },
    shuffle_batch: [{ ok: batch }, 'hold'],
  });
  await page.waitForSelector('.flip-table');
  await page.click('.rail-item:has-text("Shuffles")');
  await page.waitForSelector('.cat-grid');
  await page.evaluate(() => document.fonts.ready);
  const art = await page.evaluate(() =>
    [...document.querySelectorAll('.cat-art')].map((layer) => getComputedStyle(layer).backgroundImage.includes('/assets/')),
  );
  expect_equal(art, Array(12).fill(true), 'every tile shows its picture');
  const quiet = await page.evaluate(() => getComputedStyle(document.querySelector('.cat-quiet .cat-name')).color);
  expect_equal(quiet, 'rgb(112, 102, 84)', "a quiet tile's name");
  await page.hover('.cat.art-enchanting');
  await page.waitForTimeout(600);
  await page.setViewportSize({ width: 1360, height: 1500 });
  await page.screenshot({ path: join(shots, 'shuffles.png') });
  await page.setViewportSize({ width: 1360, height: 860 });
  await page.click('.cat.art-tailoring');
  await page.waitForSelector('.banner');
  expect_equal(
    (await calls(page)).filter((call) => call.cmd.startsWith('shuffle_')).map((call) => [call.cmd, call.args]),
    [
      ['shuffle_board', {}],
      ['shuffle_profession', { profession: 'tailoring', sort: 'most_each' }],
      ['shuffle_batch', { key: 's-tail-bag', crafts: 1 }],
    ],
    'the asks',
  );
  const banner = await page.evaluate(() => getComputedStyle(document.querySelector('.banner-art')).backgroundImage);
  if (!/\/assets\/tailoring-[A-Za-z0-9_-]{8}\.webp/.test(banner)) throw new Error(`banner picture: ${banner}`);
  const bag = page.locator('.shuffle >> nth=1');
  await bag.locator('.batch-input').fill('7');
  await bag.locator('.batch-input').press('Enter');
  await page.waitForSelector('.shuffle >> nth=1 >> text=Reading 7 crafts…');
  await page.locator('.shuffle >> nth=0').locator('[aria-label="One craft more"]').click();
  await page.setViewportSize({ width: 1360, height: 1500 });
  await page.screenshot({ path: join(shots, 'shuffles-profession.png') });
  await page.evaluate(() => window.__shell.release('shuffle_batch', { reject: 'invalid args `crafts` for command `shuffle_batch`' }));
  await page.waitForSelector('.shuffle .broke-title:has-text("The 7 crafts could not be read.")');
  await page.click('.back');
  await page.waitForSelector('.cat-grid');
});

check('a crafts count past the exact doubles keeps every digit', async ({ open }) => {
  const refused = 'invalid args `crafts` for command `shuffle_batch`: too large';
  const page = await open({
    ...signed_in,
    shuffle_board: { ok: shuffles },
    shuffle_profession: { ok: profession },
    shuffle_batch: { reject: refused },
  });
  await page.waitForSelector('.flip-table');
  await page.click('.rail-item:has-text("Shuffles")');
  await page.click('.cat.art-tailoring');
  const bag = page.locator('.shuffle >> nth=1');
  const count = '123456789012345678901234';
  await bag.locator('.batch-input').fill(count);
  await bag.locator('.batch-input').press('Enter');
  await bag.locator(`.broke-title:has-text("The ${count} crafts could not be read.")`).waitFor();
  expect_equal(await bag.locator('.batch-input').inputValue(), count, 'the box');
  const asked = await page.evaluate(() => window.__shell.messages.filter((message) => message.includes('shuffle_batch')));
  expect_equal(asked.at(-1), `{"cmd":"shuffle_batch","args":{"key":"s-tail-bag","crafts":${count}}}`, 'the ask as sent');
});

check('the Farming screen: the filter form, a sort, an open mob and a drop opening its item', async ({ open }) => {
  const page = await open({ ...signed_in, farm_board: { ok: farm }, item_page: 'hold' });
  await page.waitForSelector('.flip-table');
  await page.click('.rail-item:has-text("Farming")');
  await page.waitForSelector('.farm-filters');
  const rows = await page.evaluate(() =>
    [...document.querySelectorAll('.farm-filters > .farm-label')].map((label) => Math.round(label.getBoundingClientRect().top)),
  );
  expect_equal([rows[0] === rows[1], rows[1] < rows[2], rows[2] === rows[3]], [true, true, true], 'two bound rows to a line');
  const wrong = await page.evaluate(() => getComputedStyle(document.querySelector('.farm-wrong')).borderTopColor);
  expect_equal(wrong, 'rgb(255, 90, 106)', "a wrong bound's border");
  await page.click('[aria-label="Level from"]');
  await page.keyboard.press('End');
  await page.keyboard.type('5');
  await page.click('.sort:has-text("Chance")');
  await page.click('.farm-mob:has-text("Winterfall Ursa")');
  await page.waitForSelector('.book-row .farm-drops');
  await page.setViewportSize({ width: 1360, height: 1100 });
  await page.screenshot({ path: join(shots, 'farming.png') });
  await page.setViewportSize({ width: 1360, height: 860 });
  const asks = (await calls(page)).filter((call) => call.cmd === 'farm_board').map((call) => call.args);
  expect_equal(asks.length, 3, 'asks');
  expect_equal(asks[2].filter.bounds, [{ field: 'sold', from: 'x', to: '' }, { field: 'level', from: '505', to: '60' }], 'the bounds sent');
  expect_equal(asks[2].filter.sort, { by: 'chance', descending: true }, 'the sort sent');
  await page.click('.farm-drops .item-link:has-text("Blue Sapphire")');
  await page.waitForSelector('text=← All items');
  expect_equal((await calls(page)).at(-1), { cmd: 'item_page', args: { key: 'i:12361' } }, 'the opened item');
});

check('the Crates screen: a sort, an open crate and a listed bundle opening its item', async ({ open }) => {
  const page = await open({ ...signed_in, crate_board: { ok: crates }, item_page: 'hold' });
  await page.waitForSelector('.flip-table');
  await page.click('.rail-item:has-text("Crates")');
  await page.waitForSelector('.farm-row');
  await page.click('.sort:has-text("Net")');
  await page.click('.farm-mob:has-text("Thorium Supply Crate")');
  await page.waitForSelector('.book-row .farm-drops');
  const mark = await page.evaluate(() => getComputedStyle(document.querySelector('.sort-current'), '::after').content);
  expect_equal(mark, '" ▾"', "the current head's mark");
  await page.screenshot({ path: join(shots, 'crates.png') });
  expect_equal(
    (await calls(page)).filter((call) => call.cmd === 'crate_board').map((call) => call.args.sort),
    [
      { by: 'per_coin', descending: false },
      { by: 'net', descending: true },
    ],
    'the sorts asked',
  );
  await page.click('.farm-drops .item-link:has-text("Runecloth")');
  await page.waitForSelector('text=← All items');
  expect_equal((await calls(page)).at(-1), { cmd: 'item_page', args: { key: 'i:14047' } }, 'the opened item');
});

check('the Writs screen: a choice, the route sent, a name copied and a refused copy reported', async ({ open, context, allow }) => {
  allow(/^page error: copy the writ's name: NotAllowedError: Write blocked$/);
  const page = await open({
    ...signed_in,
    writ_board: { ok: writs },
    send_writs: { ok: writs_sent },
    item_page: 'hold',
    client_broke: { ok: null },
  });
  await page.waitForSelector('.flip-table');
  await page.click('.rail-item:has-text("Writs")');
  await page.waitForSelector('.copy-name');
  await page.click('[role="radio"]:has-text("Every writ")');
  await page.click('text=Put the route in the game');
  await page.waitForSelector('.sent-says');
  expect_equal(
    (await calls(page)).filter((call) => call.cmd.includes('writ')).map((call) => [call.cmd, call.args]),
    [
      ['writ_board', { keep: 'cheaper_half', detour: 'fifty' }],
      ['writ_board', { keep: 'every', detour: 'fifty' }],
      ['send_writs', { keep: 'every', detour: 'fifty' }],
    ],
    'the asks',
  );
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(page.url()).origin });
  await page.click('.copy-name >> nth=0');
  await page.waitForSelector('.copy-name:has-text("Copied")');
  expect_equal(await page.evaluate(() => navigator.clipboard.readText()), 'Iron Ore', 'clipboard');
  await page.evaluate(() => (navigator.clipboard.writeText = () => Promise.reject(new DOMException('Write blocked', 'NotAllowedError'))));
  await page.click('.copy-name >> nth=1');
  await page.waitForSelector('.copy-name:has-text("Copy refused")');
  await page.waitForFunction(() => window.__shell.calls.some((call) => call.cmd === 'client_broke'));
  await page.hover('.card >> nth=1 >> tbody tr >> nth=2');
  await page.setViewportSize({ width: 1360, height: 1000 });
  await page.screenshot({ path: join(shots, 'writs.png') });
  expect_equal((await calls(page)).some((call) => call.cmd === 'item_page'), false, 'an item opened by a copy');
  await page.click('.card >> nth=1 >> tbody tr >> nth=2 >> td >> nth=2');
  await page.waitForSelector('text=← All items');
  expect_equal((await calls(page)).at(-1), { cmd: 'item_page', args: { key: 'i:3576' } }, 'the opened item');
});

check('the Turn-ins screen: a choice, an open quest kept as a market change moves it, and a drop opening its item', async ({ open }) => {
  const moved = structuredClone(turnins);
  moved.board.table.rows.reverse();
  const boards = [{ ok: turnins }, { ok: turnins }, { ok: moved }];
  const page = await open({ ...signed_in, turnin_board: boards, turnin_sources: { ok: sources }, item_page: 'hold' });
  await page.waitForSelector('.flip-table');
  await page.click('.rail-item:has-text("Turn-ins")');
  await page.waitForSelector('.farm-row');
  await page.click('[role="radio"]:has-text("Cheapest")');
  await page.click('.farm-mob:has-text("Salt of the Scorpok")');
  await page.waitForSelector('.book-row .farm-drops');
  await page.evaluate(() => (window.__opened = [document.activeElement, document.querySelector('.book-row .farm-drops')]));
  await page.evaluate((payload) => window.__tavik_event('market_changed', JSON.stringify(payload)), standing);
  await page.waitForSelector('.book-row:last-child');
  expect_equal(
    await page.evaluate(() => {
      const [caret, drops] = window.__opened;
      const focused = document.activeElement;
      const now = document.querySelector('.book-row .farm-drops');
      return [focused === caret, focused.textContent, focused.getAttribute('aria-expanded'), now === drops];
    }),
    [true, '\u25BESalt of the Scorpok', 'true', true],
    'the moved quest: the focus on the same caret, still open, the same drops',
  );
  await page.setViewportSize({ width: 1360, height: 1000 });
  await page.screenshot({ path: join(shots, 'turnins.png') });
  expect_equal(
    (await calls(page)).filter((call) => call.cmd.startsWith('turnin_')).map((call) => [call.cmd, call.args]),
    [
      ['turnin_board', { sort: 'most_traded', show: 'listed' }],
      ['turnin_board', { sort: 'cheapest', show: 'listed' }],
      ['turnin_sources', { quest: 'q:5882' }],
      ['turnin_board', { sort: 'cheapest', show: 'listed' }],
    ],
    'the asks',
  );
  await page.click('.farm-drops .item-link >> nth=2');
  await page.waitForSelector('text=← All items');
  expect_equal((await calls(page)).at(-1), { cmd: 'item_page', args: { key: 'i:8391' } }, 'the opened item');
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
    const allowed = [];
    const allow = (pattern) => allowed.push(pattern);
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
      await body({ open, context, allow });
      for (const page of pages) {
        const violations = await page.evaluate(() => window.__shell.violations);
        if (violations.length) problems.push(`content policy: ${violations.join(', ')}`);
      }
      const unexpected = problems.filter((problem) => !allowed.some((pattern) => pattern.test(problem)));
      if (unexpected.length) throw new Error(unexpected.join('\n'));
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

// The real program against the stand-in, signed in through the stub browser: the Flip screen shows
// the sample board, and a send of a flip writes the plan into a game tree given by TAVIK_WOW_ROOT
// and shows the send strip.
import { mkdirSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join, relative } from 'node:path';
import { check, main, same, sample, startDriver, startStandin, until, work } from './harness.mjs';

const board = sample('flips.json').board;
const menus = board.filters;
const sent = sample('send.json');
const wow = join(work, 'wow');
const keptWrits = '-- Writs written in game, kept by every send\n';
const placeholder = '-- Tavik [Data]: no writ route from the Tavik companion yet.\n';

function put(path, text) {
  mkdirSync(dirname(join(wow, path)), { recursive: true });
  writeFileSync(join(wow, path), text);
}

// Every file under the game tree with its text, by its path inside the tree.
function tree(folder = wow) {
  return Object.fromEntries(
    readdirSync(folder).flatMap((name) => {
      const path = join(folder, name);
      return statSync(path).isDirectory() ? Object.entries(tree(path)) : [[relative(wow, path), readFileSync(path, 'utf8')]];
    }),
  );
}

await main(async () => {
  // Two installations with the addon, one of them with writs of its own, and one without it.
  put('_retail_/Interface/AddOns/Tavik/Tavik.toc', '## Title: Tavik\n');
  put('_retail_/Interface/AddOns/Tavik_Data/Writs.lua', keptWrits);
  put('_classic_era_/Interface/AddOns/Tavik/Tavik.toc', '## Title: Tavik\n');
  put('_ptr_/Interface/AddOns/Other/Other.toc', '## Title: Other\n');
  const before = tree();

  const standin = await startStandin();
  // The refresh loop finds no plan to write, so only the send writes into the game tree.
  await standin.script({ method: 'GET', path: '/v1/views/plan', headers: { 'Content-Type': 'application/json' }, body: '{"kind":"nothing_sent"}' });
  const driver = await startDriver({
    TAVIK_SERVER: standin.base,
    TAVIK_DATA_DIR: join(work, 'tavik'),
    TAVIK_WOW_ROOT: wow,
    TAVIK_ARCHIVE_DIR: join(work, 'archive'),
  });

  const window = await driver.open();
  await window.click('.gate-press');
  await until('the frame to open', () => window.text('nav.rail .rail-account b'), 20000);

  const shown = await until('the flip list', () =>
    window.run(`const rows = [...document.querySelectorAll('.flip-table tbody tr')];
      if (rows.length === 0) return null;
      return {
        screen: document.querySelector('.screen-title').textContent,
        current: document.querySelector('.rail-item[aria-current="page"]').textContent,
        items: rows.map((row) => row.querySelector('.col-item').textContent),
        sends: rows.map((row) => row.querySelector('.col-send > *')?.getAttribute('aria-label') ?? null),
        headings: [...document.querySelectorAll('.flip-table thead th')].map((th) => th.textContent),
      };`),
  );
  const table = board.flips.table;
  check('the Flip screen is the first screen', shown.screen === 'Flip' && shown.current.includes('Flip'), JSON.stringify(shown));
  check('the sample board shows its rows in order', same(shown.items, table.rows.map((row) => row.name)), JSON.stringify(shown.items));
  check('each row shows its send', same(shown.sends, table.rows.map((row) => row.send.says)), JSON.stringify(shown.sends));
  check('the headings stand as sent', same(shown.headings, [table.item_heading, ...table.columns.map((c) => c.label), table.send_heading.label]), JSON.stringify(shown.headings));
  const asks = (await standin.requests()).filter((r) => r.target === '/v1/views/flips');
  check(
    "the page's first ask reaches the service byte for byte",
    same(asks.map((r) => r.body), ['{"show":{"kind":"all"},"within":{"kind":"kept"},"filters":{"kind":"defaults"}}']),
    JSON.stringify(asks.map((r) => r.body)),
  );
  check('nothing is written into the game before a send', same(tree(), before), JSON.stringify(tree()));
  await window.screenshot('1-flip-board');

  // The two menus: one open at a time, and a press outside closes the open one.
  const panels = () => window.run(`return [...document.querySelectorAll('.menu-panel')].map((panel) => panel.getAttribute('aria-label'));`);
  await window.click('.menu-button', 0);
  const show = await until('the show menu', async () => (await panels()).includes(menus.show.label) && panels());
  await window.screenshot('2-show-menu');
  await window.click('.menu-button', 1);
  const filter = await until('the filter menu', async () => (await panels()).includes(menus.filters.label) && panels());
  await window.screenshot('3-filter-menu');
  await window.click('.screen-title');
  const closed = await until('the menus to close', async () => (await panels()).length === 0);
  check('the menus open one at a time and close on a press outside', same(show, [menus.show.label]) && same(filter, [menus.filters.label]) && closed, JSON.stringify({ show, filter }));

  const first = table.rows.findIndex((row) => row.send.kind === 'ready');
  await window.click(`.flip-table tbody tr:nth-child(${first + 1}) button.send-button`);
  const strip = await until('the send strip', () =>
    window.run(`const strip = document.querySelector('.sent-strip');
      return strip && {
        says: strip.querySelector('.sent-says').textContent,
        load: strip.querySelector('.quiet').textContent,
        code: strip.querySelector('.sent-code-input').value };`),
  );
  check('the page shows the send strip', same(strip, { says: sent.says, load: sent.load, code: sent.code }), JSON.stringify(strip));
  const send = (await standin.requests()).filter((r) => r.target === '/v1/views/send');
  check(
    'one send is asked for the pressed flip',
    same(send.map((r) => r.body), [JSON.stringify({ flip: table.rows[first].send.flip, put: 'in', within: { kind: 'kept' } })]),
    JSON.stringify(send.map((r) => r.body)),
  );

  const data = '_retail_/Interface/AddOns/Tavik_Data';
  const classic = '_classic_era_/Interface/AddOns/Tavik_Data';
  check('the send writes the plan into every installation with the addon, keeping writs there', same(tree(), {
    ...before,
    [`${data}/Data.lua`]: sent.files.data,
    [`${data}/Tavik_Data.toc`]: sent.files.toc,
    [`${classic}/Data.lua`]: sent.files.data,
    [`${classic}/Writs.lua`]: placeholder,
    [`${classic}/Tavik_Data.toc`]: sent.files.toc,
  }), JSON.stringify(tree(), null, 1));

  await until('the board to be asked again after the send', async () =>
    (await standin.received()).filter((line) => line === 'POST /v1/views/flips').length === 2);
  await window.screenshot('4-flip-sent');
  await window.screenshotOf('.sent-strip', '4-send-strip');

  await window.click('.sent-code button');
  const copied = await until('the copy button to answer', () =>
    window.run(`const label = document.querySelector('.sent-code button').textContent; return label === 'Copy code' ? null : label;`),
  );
  check('the code is copied', copied === 'Copied', copied);
  await window.close();
});

// The real program against the stand-in, signed in through the stub browser: the Flip screen shows
// the sample board and its menus, and a send of a flip writes the plan into a game tree given by
// TAVIK_WOW_ROOT and shows the send strip.
import { join } from 'node:path';
import { GameTree, checkSame, main, sample, startDriver, startStandin, until, work } from './harness.mjs';

const board = sample('flips.json').board;
const table = board.flips.table;
const menus = board.filters;
const sent = sample('send.json');
const wow = join(work, 'wow');
const placeholder = '-- Tavik [Data]: no writ route from the Tavik companion yet.\n';
const json = { 'Content-Type': 'application/json' };

const game = new GameTree(wow);
const put = (path, text) => game.put(path, text);
// Every file under the game tree with its text, by its path inside the tree.
const tree = () => game.read();

const shownBoard = `const rows = [...document.querySelectorAll('.flip-table tbody tr')];
  if (rows.length === 0) return null;
  return {
    screen: document.querySelector('.screen-title').textContent,
    current: document.querySelector('.rail-item[aria-current="page"]').textContent,
    items: rows.map((row) => row.querySelector('.col-item').textContent),
    sends: rows.map((row) => row.querySelector('.col-send > *')?.getAttribute('aria-label') ?? null),
    headings: [...document.querySelectorAll('.flip-table thead th')].map((th) => th.textContent),
  };`;

const shownStrip = `const strip = document.querySelector('.sent-strip');
  return strip && {
    says: strip.querySelector('.sent-says').textContent,
    load: strip.querySelector('.quiet').textContent,
    code: strip.querySelector('.sent-code-input').value,
  };`;

await main(async () => {
  // Two installations with the addon, one of them with writs of its own, and one without it.
  const data = '_retail_/Interface/AddOns/Tavik_Data';
  const classic = '_classic_era_/Interface/AddOns/Tavik_Data';
  put('_retail_/Interface/AddOns/Tavik/Tavik.toc', '## Title: Tavik\n');
  put(`${data}/Writs.lua`, '-- Writs written in game, kept by every send\n');
  put('_classic_era_/Interface/AddOns/Tavik/Tavik.toc', '## Title: Tavik\n');
  put('_ptr_/Interface/AddOns/Other/Other.toc', '## Title: Other\n');
  const before = tree();

  const standin = await startStandin();
  // The refresh loop finds no plan to write, so only the send writes into the game tree.
  await standin.script({ method: 'GET', path: '/v1/views/plan', headers: json, body: '{"kind":"nothing_sent"}' });
  const driver = await startDriver({
    TAVIK_SERVER: standin.base,
    TAVIK_DATA_DIR: join(work, 'tavik'),
    TAVIK_WOW_ROOT: wow,
    TAVIK_ARCHIVE_DIR: join(work, 'archive'),
  });

  const window = await driver.open();
  await window.click('.gate-press');
  await until('the frame to open', () => window.text('nav.rail .rail-account b'), 20000);

  const shown = await until('the flip list', () => window.run(shownBoard));
  checkSame('the Flip screen is the first screen', [shown.screen, shown.current], ['Flip', 'Flip']);
  checkSame('the sample board shows its rows in order', shown.items, table.rows.map((row) => row.name));
  checkSame('each row shows its send', shown.sends, table.rows.map((row) => row.send.says));
  checkSame('the headings stand as sent', shown.headings, [
    table.item_heading,
    ...table.columns.map((heading) => heading.label),
    table.send_heading.label,
  ]);
  const asks = (await standin.requests()).filter((r) => r.target === '/v1/views/flips').map((r) => r.body);
  checkSame("the page's first ask reaches the service byte for byte", asks, [
    '{"show":{"kind":"all"},"within":{"kind":"kept"},"filters":{"kind":"defaults"}}',
  ]);
  checkSame('nothing is written into the game before a send', tree(), before);
  await window.screenshot('1-flip-board');

  // The two menus: one open at a time, and a press outside closes the open one.
  const panels = () =>
    window.run(`return [...document.querySelectorAll('.menu-panel')].map((panel) => panel.getAttribute('aria-label'));`);
  await window.click('.menu-button', 0);
  const show = await until('the show menu', async () => (await panels()).includes(menus.show.label) && panels());
  await window.screenshot('2-show-menu');
  await window.click('.menu-button', 1);
  const filter = await until('the filter menu', async () => (await panels()).includes(menus.filters.label) && panels());
  await window.screenshot('3-filter-menu');
  await window.click('.screen-title');
  await until('the menus to close', async () => (await panels()).length === 0);
  checkSame('the menus open one at a time', [show, filter], [[menus.show.label], [menus.filters.label]]);

  // The board asked again after the send shows the sent flip in the game.
  const first = table.rows.findIndex((row) => row.send.kind === 'ready');
  const flip = table.rows[first].send.flip;
  const after = sample('flips.json');
  after.board.flips.table.rows[first].send = { kind: 'in_game', flip, says: 'In game' };
  await standin.script({ method: 'POST', path: '/v1/views/flips', headers: json, body: JSON.stringify(after) });
  await window.click(`.flip-table tbody tr:nth-child(${first + 1}) button.send-button`);
  const strip = await until('the send strip', () => window.run(shownStrip));
  checkSame('the page shows the send strip', strip, { says: sent.says, load: sent.load, code: sent.code });
  const sends = (await standin.requests()).filter((r) => r.target === '/v1/views/send').map((r) => r.body);
  checkSame('one send is asked for the pressed flip', sends, [
    JSON.stringify({ flip, put: 'in', within: { kind: 'kept' } }),
  ]);
  checkSame('the send writes the plan into every installation with the addon, keeping writs there', tree(), {
    ...before,
    [`${data}/Data.lua`]: sent.files.data,
    [`${data}/Tavik_Data.toc`]: sent.files.toc,
    [`${classic}/Data.lua`]: sent.files.data,
    [`${classic}/Writs.lua`]: placeholder,
    [`${classic}/Tavik_Data.toc`]: sent.files.toc,
  });

  const sentRow = await until('the board asked again to arrive', () =>
    window.run(`const button = document.querySelector('.flip-table tbody tr:nth-child(${first + 1}) .col-send button');
      return button?.getAttribute('aria-pressed') === 'true' && button.getAttribute('aria-label');`),
  );
  checkSame('the board asked again shows the flip in the game', sentRow, 'In game');
  checkSame('the strip stays above the board asked again', await window.run(shownStrip), strip);
  await window.screenshot('4-flip-sent');
  await window.screenshotOf('.sent-strip', '4-send-strip');

  await window.click('.sent-code button');
  const copied = await until('the copy button to answer', () =>
    window.run(`const label = document.querySelector('.sent-code button').textContent;
      return label === 'Copy code' ? null : label;`),
  );
  checkSame('the code is copied', copied, 'Copied');
  await window.close();
});

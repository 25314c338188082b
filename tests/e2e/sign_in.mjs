// The real program against the stand-in with a fresh keyring: the sign-in door, the waiting door
// while the browser signs in, the frame with the standing in its top bar; then the program once
// more, opening straight into the frame from the sign-in kept in the keyring, and a change of the
// house's news reaching the top bar.
import { existsSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { check, main, same, sample, startDriver, startStandin, until, work } from './harness.mjs';

const hold = process.env.TAVIK_E2E_HOLD;
const browserLog = process.env.TAVIK_E2E_BROWSER_LOG;
const standing = sample('standing.json');
const changed = {
  place: 'Ashford Crossing',
  last: 'Last scan just now',
  held: '14 auctions held, 5 sold today',
  tone: 'up',
};

// What the top bar shows: the standing's texts and the class of its tone dot.
const topBar = (window) =>
  window.run(`const bar = document.querySelector('header.bar .standing');
    if (!bar) return null;
    return { texts: [...bar.querySelectorAll(':scope > span:not(.standing-dot)')].map((e) => e.textContent),
             dot: bar.querySelector('.standing-dot')?.className ?? null };`);

await main(async () => {
  const standin = await startStandin();
  const driver = await startDriver({
    TAVIK_SERVER: standin.base,
    TAVIK_DATA_DIR: join(work, 'tavik'),
    TAVIK_WOW_ROOT: join(work, 'wow'),
    TAVIK_ARCHIVE_DIR: join(work, 'archive'),
  });
  mkdirSync(join(work, 'wow'), { recursive: true });
  writeFileSync(hold, '');

  // ---- a fresh keyring: the door, signing in, the frame ----
  let window = await driver.open();
  await until('the sign-in door', () => window.text('.gate-title'));
  const door = await window.run(`return {
    title: document.querySelector('.gate-title').textContent,
    press: document.querySelector('.gate-press').textContent,
    rail: document.querySelector('nav.rail') !== null }`);
  check('a fresh keyring shows the sign-in door', door.title === 'Welcome to Tavik' && door.press === 'Sign in with Battle.net' && !door.rail, JSON.stringify(door));
  await window.screenshot('1-door');

  await window.click('.gate-press');
  const waiting = await until('the waiting door', () =>
    window.run(`const press = document.querySelector('.gate-press');
      const cancel = document.querySelector('.gate-links .gate-link');
      return press?.disabled && cancel ? { says: document.querySelector('.gate-says')?.textContent, cancel: cancel.textContent } : null;`),
  );
  check('pressing sign in shows the waiting door', waiting.says === 'Sign in with Battle.net in your browser. Tavik carries on here by itself.' && waiting.cancel === 'Cancel', JSON.stringify(waiting));
  const address = (await until('the browser to start', () => existsSync(browserLog) && readFileSync(browserLog, 'utf8'))).trim();
  check('the browser is started once, on the start page of the sign-in', new RegExp(`^${standin.base}/auth/battlenet/start\\?(?=.*\\bport=\\d+)(?=.*\\bchallenge=[0-9a-f]{64}\\b)`).test(address), address);
  await window.screenshot('2-waiting');

  rmSync(hold);
  await until('the frame to open', () => window.text('nav.rail .rail-account b'), 20000);
  const bar = await until('the standing in the top bar', async () => (await topBar(window))?.dot && topBar(window));
  check('the frame opens with the standing in its top bar', same(bar, { texts: [standing.place, standing.last, standing.held], dot: 'standing-dot tone-quiet' }), JSON.stringify(bar));
  check('the rail names the signed-in account', (await window.text('.rail-account b')) === 'Standin#1234', await window.text('.rail-account'));
  const page = readFileSync(`${browserLog}.page`, 'utf8');
  check('the browser is told that the sign-in is done', page.includes('Signed in to Tavik. You can close this tab and go back to the companion.'), page);
  const asked = await standin.received();
  check('the sign-in code is exchanged once', asked.filter((line) => line === 'POST /v1/auth/device').length === 1, asked.join('\n'));
  await window.screenshot('3-frame');
  await window.screenshotOf('header.bar', '3-top-bar');
  await window.close();

  // ---- the sign-in kept in the keyring, and a market change ----
  await standin.reset();
  window = await driver.open();
  const first = await until('the frame or the door', () =>
    window.run(`return document.querySelector('nav.rail') ? 'frame' : document.querySelector('.gate-title') ? 'door' : null;`),
  );
  check('the kept sign-in opens the frame at once', first === 'frame', first);
  await until('the standing in the top bar', async () => (await topBar(window))?.dot);
  // The refresh loop's first pass takes the news it finds as it is; only a later change counts.
  await until('the first news to be asked', async () => (await standin.received()).includes('GET /v1/views/fresh'));
  await standin.script([
    { method: 'GET', path: '/v1/views/standing', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(changed) },
    {
      method: 'GET',
      path: '/v1/views/fresh',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ kind: 'scanned', newest_at: 1, counted: 40, tables: { kind: 'build', build: 'standin' } }),
    },
  ]);
  // The next pass comes 30 seconds after the first.
  const after = await until(
    'the changed standing in the top bar',
    async () => {
      const now = await topBar(window);
      return now?.texts[1] === changed.last && now;
    },
    50000,
  );
  check('a market change reaches the top bar', same(after, { texts: [changed.place, changed.last, changed.held], dot: 'standing-dot tone-up' }), JSON.stringify(after));
  const log = driver.log();
  check('the change came from the refresh loop', /INFO market::desk::surface: the market changed listeners=1 change=Newer/.test(log), log.split('\n').filter((line) => line.includes('market')).join('\n'));
  await window.screenshotOf('header.bar', '4-top-bar-changed');
  await window.close();
});

// The real program against the stand-in with a fresh keyring: the sign-in door, the waiting door
// while the browser signs in, the frame with the standing in its top bar; then the program once
// more, opening straight into the frame from the sign-in kept in the keyring, and a change of the
// house's news reaching the top bar; last, a keyring daemon that died and came back, through which a
// refusal still ends the sign-in.
import { existsSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { check, checkSame, keptSignIn, main, restartKeyring, sample, startDriver, startStandin, until, work } from './harness.mjs';

const hold = process.env.TAVIK_E2E_HOLD;
const browserLog = process.env.TAVIK_E2E_BROWSER_LOG;
const json = { 'Content-Type': 'application/json' };
const standing = sample('standing.json');
const changed = { place: 'Ashford Crossing', last: 'Last scan just now', held: '14 auctions held, 5 sold today', tone: 'up' };
const news = { kind: 'scanned', newest_at: 1, counted: 40, tables: { kind: 'build', build: 'standin' } };

// What the top bar shows: the standing's texts and the classes of its tone dot.
const topBar = (window) =>
  window.run(`const line = document.querySelector('header.bar .standing');
    const dot = line?.querySelector('.standing-dot');
    return dot ? { texts: [...line.children].slice(1).map((e) => e.textContent), dot: dot.className } : null;`);

const shownDoor = `const press = document.querySelector('.gate-press');
  const cancel = document.querySelector('.gate-links .gate-link');
  return press && {
    title: document.querySelector('.gate-title').textContent,
    press: press.textContent,
    busy: press.disabled,
    says: document.querySelector('.gate-says')?.textContent ?? null,
    cancel: cancel?.textContent ?? null,
  };`;

await main(async () => {
  const standin = await startStandin();
  mkdirSync(join(work, 'wow'));
  const driver = await startDriver({
    TAVIK_SERVER: standin.base,
    TAVIK_DATA_DIR: join(work, 'tavik'),
    TAVIK_WOW_ROOT: join(work, 'wow'),
    TAVIK_ARCHIVE_DIR: join(work, 'archive'),
  });
  // The browser waits until the test has seen the waiting door.
  writeFileSync(hold, '');

  // ---- a fresh keyring: the door, signing in, the frame ----
  let window = await driver.open();
  const door = await until('the sign-in door', () => window.run(shownDoor));
  const title = 'Welcome to Tavik';
  const press = 'Sign in with Battle.net';
  checkSame('a fresh keyring shows the sign-in door', door, { title, press, busy: false, says: null, cancel: null });
  await window.screenshot('1-door');

  await window.click('.gate-press');
  const waiting = await until('the waiting door', async () => {
    const shown = await window.run(shownDoor);
    return shown?.busy && shown;
  });
  checkSame('pressing sign in shows the waiting door', waiting, {
    title,
    press,
    busy: true,
    says: 'Sign in with Battle.net in your browser. Tavik carries on here by itself.',
    cancel: 'Cancel',
  });
  await until('the browser to start', () => existsSync(browserLog));
  await window.screenshot('2-waiting');

  rmSync(hold);
  await until('the frame to open', () => window.text('nav.rail .rail-account b'), 20000);
  const bar = await until('the standing in the top bar', () => topBar(window));
  checkSame('the frame opens with the standing in its top bar', bar, {
    texts: [standing.place, standing.last, standing.held],
    dot: 'standing-dot tone-quiet',
  });
  checkSame('the rail names the signed-in account', await window.text('.rail-account b'), 'Standin#1234');
  const started = readFileSync(browserLog, 'utf8').split('\n').filter(Boolean);
  const start = new RegExp(`^${standin.base}/auth/battlenet/start\\?port=\\d+&challenge=[0-9a-f]{64}$`);
  check('the browser is started once, on the sign-in start page', started.length === 1 && start.test(started[0]), started.join('\n'));
  const page = readFileSync(`${browserLog}.page`, 'utf8');
  check('the browser is told that the sign-in is done', page.includes('Signed in to Tavik. You can close this tab and go back to the companion.'), page);
  const exchanges = (await standin.received()).filter((line) => line === 'POST /v1/auth/device');
  checkSame('the sign-in code is exchanged once', exchanges.length, 1);
  await window.screenshot('3-frame');
  await window.screenshotOf('header.bar', '3-top-bar');
  await window.close();

  // ---- the sign-in kept in the keyring, and a market change ----
  await standin.reset();
  window = await driver.open();
  const first = await until('the frame or the door', () =>
    window.run(`return document.querySelector('nav.rail') ? 'frame' : document.querySelector('.gate-title') ? 'door' : null;`),
  );
  checkSame('the kept sign-in opens the frame at once', first, 'frame');
  await until('the standing in the top bar', () => topBar(window));
  // The refresh loop's first pass takes the news as it finds it; only a later change counts.
  await until('the first news to be asked', async () => (await standin.received()).includes('GET /v1/views/fresh'));
  await standin.script([
    { method: 'GET', path: '/v1/views/standing', headers: json, body: JSON.stringify(changed) },
    { method: 'GET', path: '/v1/views/fresh', headers: json, body: JSON.stringify(news) },
  ]);
  // The next pass comes 30 seconds after the first.
  const now = await until(
    'the changed standing in the top bar',
    async () => {
      const shown = await topBar(window);
      return shown?.texts[1] === changed.last && shown;
    },
    50000,
  );
  checkSame('a market change reaches the top bar', now, {
    texts: [changed.place, changed.last, changed.held],
    dot: 'standing-dot tone-up',
  });
  const log = driver.log().split('\n');
  check(
    'the change was announced by the refresh loop',
    log.some((line) => line.includes('INFO market::desk::surface: the market changed listeners=1')),
    log.join('\n'),
  );
  await window.screenshotOf('header.bar', '4-top-bar-changed');

  // ---- the keyring's daemon dies and comes back: a refusal still ends the sign-in ----
  await restartKeyring();
  check('the new keyring daemon holds the kept sign-in', keptSignIn() !== '');
  await standin.reset();
  await standin.script([
    { method: 'GET', path: '/v1/views/standing', status: 401, headers: json, body: JSON.stringify({ kind: 'sign_in', says: 'Sign in again.' }) },
  ]);
  // The page asks the standing again as it loads; the next load asks the gate.
  await window.run('location.reload()');
  const forgotten = 'INFO market::account::gate: the ended sign-in is forgotten on this PC';
  await until('the refused sign-in to be forgotten', () => driver.log().includes(forgotten));
  await window.run('location.reload()');
  const ended = await until('the door after the refusal', () => window.run(shownDoor));
  checkSame('a refusal after the keyring came back shows the door with its note', ended.says, 'Your sign-in has ended. Sign in again to go on.');
  checkSame('the refused sign-in is gone from the keyring', keptSignIn(), '');
  await window.screenshot('5-door-after-refusal');
  await window.close();
});

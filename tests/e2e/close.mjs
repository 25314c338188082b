// The real program closes within a bounded time whatever is in flight: with another process
// holding the game's data folder, sends for the game wait without holding up the other screens,
// the window's close ends the program at once with status 0 and nothing is written into the game
// afterwards; a send clears the temporaries an earlier writer left; a close, the window's or
// SIGTERM's, that lands during a send of a large route leaves each data folder with one whole set
// and no temporary, and makes no data folder after the program's close; a settled window asked to
// close by SIGTERM ends the same way. Every close goes through the program's ordinary close, which
// on its own, timed by the lines the program logs, takes no longer on a busy machine.
import { spawn } from 'node:child_process';
import { readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import {
  GameTree, bin, bound, check, checkOwnClose, checkSame, main, sample, startDriver, startStandin, until, work,
} from './harness.mjs';

const wow = join(work, 'wow');
const data = join(wow, '_retail_/Interface/AddOns/Tavik_Data');
const route = sample('writ-trip.json');
const json = { 'Content-Type': 'application/json' };
const dataDir = join(work, 'tavik');
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

const game = new GameTree(wow);
const put = (path, text) => game.put(path, text);
// Every file and folder under the game tree, with each file's text and time of change.
const tree = () =>
  game.read((path, about) => (about.isDirectory() ? 'folder' : `${about.mtimeMs} ${readFileSync(path, 'utf8')}`));

// The program this run's driver started: other runs of the same program may go on side by side,
// each with a data folder of its own.
function programs() {
  const program = join(bin, 'tavik');
  const ours = `TAVIK_DATA_DIR=${dataDir}`;
  return readdirSync('/proc')
    .filter((name) => /^\d+$/.test(name))
    .filter((pid) => {
      try {
        const args = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0');
        const env = readFileSync(`/proc/${pid}/environ`, 'utf8').split('\0');
        return args[0] === program && env.includes(ours);
      } catch {
        return false;
      }
    })
    .map(Number);
}

// The one program of this run; checked, since a signal goes to it by its pid.
function ourProgram() {
  const found = programs();
  checkSame('one program of this run is found', found.length, 1);
  return found[0];
}

// Every data folder of the tree: none, the whole set of one send (its route and its table of
// contents), or a folder left empty by a send that made it before the program's close at
// `closedAt` and was closed before writing; and no temporary anywhere.
function checkWholeSets(what, sets, closedAt = 0) {
  const files = game.read();
  const temporaries = Object.keys(files).filter((path) => path.endsWith('.tmp'));
  checkSame(`${what}: no temporary is left`, temporaries, []);
  for (const installation of ['_retail_', '_classic_']) {
    const folder = join(wow, installation, 'Interface/AddOns/Tavik_Data');
    const made = statSync(folder, { throwIfNoEntry: false });
    const set = ['Writs.lua', 'Tavik_Data.toc'].map((name) => files[relative(wow, join(folder, name))]);
    const whole = sets.some((one) => one[0] === set[0] && one[1] === set[1]);
    const emptyBefore = made && readdirSync(folder).length === 0 && made.birthtimeMs < closedAt;
    check(`${what}: ${installation} holds one whole set, or no data folder made after the close`,
      !made || whole || emptyBefore,
      made ? `${JSON.stringify(set.map((text) => text?.slice(0, 60)))} made ${Math.round(made.birthtimeMs - closedAt)} ms after the close` : '');
  }
}

// Posts commands through the page's bridge without waiting; each settles into window.calls.
const post = `window.calls ??= {};
  for (const [id, cmd, args] of arguments[0]) {
    const began = performance.now();
    window.webkit.messageHandlers.tavik.postMessage(JSON.stringify({ cmd, args })).then(
      (text) => (window.calls[id] = { ms: performance.now() - began, text }),
      (e) => (window.calls[id] = { ms: performance.now() - began, text: 'rejected: ' + e }));
  }`;

await main(async () => {
  put('_retail_/Interface/AddOns/Tavik/Tavik.toc', '## Title: Tavik\n');
  put('_retail_/Interface/AddOns/Tavik_Data/Writs.lua', '-- their route\n');
  put('_retail_/Interface/AddOns/Tavik_Data/Data.lua', '-- their plan\n');

  const standin = await startStandin();
  // The refresh loop finds no plan to write, so only the sends write into the game tree.
  await standin.script({ method: 'GET', path: '/v1/views/plan', headers: json, body: '{"kind":"nothing_sent"}' });
  const driver = await startDriver({
    TAVIK_SERVER: standin.base,
    TAVIK_DATA_DIR: dataDir,
    TAVIK_WOW_ROOT: wow,
    TAVIK_ARCHIVE_DIR: join(work, 'archive'),
  });

  const window = await driver.open();
  await window.click('.gate-press');
  await until('the frame to open', () => window.text('nav.rail .rail-account b'), 20000);

  // Another copy of the program writing the game's files, for longer than this run.
  const other = spawn('flock', ['-x', data, 'sleep', '60'], { stdio: 'ignore', detached: true });
  await until('the other writer to hold the data folder', () =>
    new Promise((done) => spawn('flock', ['-n', '-s', data, 'true']).on('exit', (code) => done(code !== 0))));
  const before = tree();

  const ask = { keep: { every: null }, detour: 'hundred' };
  const sends = [1, 2, 3, 4, 5, 6].map((n) => [`send${n}`, 'send_writs', ask]);
  await window.run(post, [sends]);
  await window.run(post, [[['gate', 'gate', {}], ['market', 'market_board', {}]]]);
  const settled = await until('the gate and the market board to settle', () =>
    window.run('return window.calls.gate && window.calls.market && [window.calls.gate, window.calls.market];'));
  console.log(`gate settled in ${Math.round(settled[0].ms)} ms, market board in ${Math.round(settled[1].ms)} ms`);
  const failed = await until('the sends to give up on the other writer', () =>
    window.run('const sends = Object.entries(window.calls).filter(([id]) => id.startsWith("send")); return sends.length === 6 && sends.map(([, call]) => call);'));
  console.log(`the sends failed after ${failed.map((call) => Math.round(call.ms)).join(', ')} ms`);
  // Both were asked after the sends, so settling before the first send gives up is settling while
  // they wait, however slow the machine.
  const firstFailed = Math.min(...failed.map((call) => call.ms));
  check('the gate settles while the sends wait', settled[0].ms < firstFailed && settled[0].text.startsWith('{"ok":'), JSON.stringify(settled[0]));
  check('the market board settles while the sends wait', settled[1].ms < firstFailed && settled[1].text.startsWith('{"ok":'), JSON.stringify(settled[1]).slice(0, 300));
  check('every send fails as held by another copy', failed.every((call) => call.text.startsWith('{"err":{"kind":"game"') && call.text.includes('another copy of the Tavik companion is writing the game files')), JSON.stringify(failed));
  check(`every send gives up within ${bound(15000)} ms`, failed.every((call) => call.ms < bound(15000)), JSON.stringify(failed));
  checkSame('nothing in the game tree changed meanwhile', tree(), before);

  // Closed while the last sends wait for the other writer.
  await window.run(post, [sends.map(([id, cmd, args]) => [`last ${id}`, cmd, args])]);
  const closing = Date.now();
  const waitingClose = await window.close();
  const gone = Date.now() - closing;
  console.log(`closed while sends wait: its own close took ${waitingClose.closed - waitingClose.asked} ms, gone ${gone} ms after the close`);
  checkOwnClose('closed while sends wait', waitingClose);
  check(`the program is gone within ${bound(3000)} ms of the close`, gone < bound(3000), `${gone} ms`);
  await sleep(1500);
  checkSame('nothing in the game tree changed', tree(), before);
  // Its sleep holds the lock too: the whole group goes.
  process.kill(-other.pid);

  // Temporaries an earlier writer left, for the plan and the table of contents: a route send
  // clears them all.
  const sendsWindow = await driver.open();
  await until('the frame to open again', () => sendsWindow.text('nav.rail .rail-account b'), 20000);
  put('_retail_/Interface/AddOns/Tavik_Data/Data.lua.tmp', 'left by a writer that was killed');
  put('_retail_/Interface/AddOns/Tavik_Data/Tavik_Data.toc.tmp', 'left by a writer that was killed');
  await sendsWindow.run(post, [[['stale', 'send_writs', ask]]]);
  const stale = await until('the send after the left temporaries', () => sendsWindow.run('return window.calls.stale;'));
  check('the send succeeds', stale.text.startsWith('{"ok":'), stale.text);
  const oldSet = [route.writs, route.toc];
  checkWholeSets('after a send', [oldSet]);
  await sendsWindow.close();

  // A large route, and a second installation with the addon and no data folder yet. One send is
  // timed whole; then closes land at moments through a send like it (the answer on its way, being
  // read, its files being written).
  const large = { ...route, writs: `-- ${'w'.repeat(8 * 1024 * 1024)}\n`, toc: `${route.toc}## Large\n` };
  const largeSet = [large.writs, large.toc];
  await standin.script({ path: '/v1/views/writ-trip', headers: json, body: JSON.stringify(large), delay_ms: 100 });
  put('_classic_/Interface/AddOns/Tavik/Tavik.toc', '## Title: Tavik\n');
  const timedWindow = await driver.open();
  await until('the frame to open again', () => timedWindow.text('nav.rail .rail-account b'), 20000);
  await timedWindow.run(post, [[['large', 'send_writs', ask]]]);
  const whole = await until('the large send', () => timedWindow.run('return window.calls.large;'), 60000);
  console.log(`a large send took ${Math.round(whole.ms)} ms`);
  check('the large send succeeds', whole.text.startsWith('{"ok":'), whole.text.slice(0, 300));
  await timedWindow.close();
  put('_retail_/Interface/AddOns/Tavik_Data/Writs.lua', route.writs);
  put('_retail_/Interface/AddOns/Tavik_Data/Tavik_Data.toc', route.toc);

  // The window's close, and a desktop's logout (SIGTERM), at moments through a send like the timed
  // one.
  const closes = [0.2, 0.4, 0.6, 0.7, 0.8, 0.9, 1.0].map((share) => ['closed', share]);
  for (const [how, share] of [...closes, ['SIGTERM', 0.4], ['SIGTERM', 0.8]]) {
    // Each close finds the second installation without a data folder, for its send to make.
    rmSync(join(wow, '_classic_/Interface/AddOns/Tavik_Data'), { recursive: true, force: true });
    const closedWindow = await driver.open();
    await until('the frame to open again', () => closedWindow.text('nav.rail .rail-account b'), 20000);
    const program = ourProgram();
    await closedWindow.run(post, [[['large', 'send_writs', ask]]]);
    await sleep(share * whole.ms);
    const asking = Date.now();
    const close = await (how === 'SIGTERM' ? closedWindow.terminate(program) : closedWindow.close());
    const gone = Date.now() - asking;
    const what = `${how} ${Math.round(share * whole.ms)} ms into a large send`;
    console.log(`${what}: its own close took ${close.closed - close.asked} ms, closing ${close.closed - asking} ms and gone ${gone} ms after the close was asked`);
    checkOwnClose(what, close);
    check(`${what}: the program is gone within ${bound(3000)} ms`, gone < bound(3000), `${gone} ms`);
    checkWholeSets(what, [oldSet, largeSet], close.closed);
  }

  const settledWindow = await driver.open();
  await until('the frame to open again', () => settledWindow.text('nav.rail .rail-account b'), 20000);
  const program = ourProgram();
  const signalled = Date.now();
  const settledClose = await settledWindow.terminate(program);
  const ended = Date.now() - signalled;
  console.log(`SIGTERM to a settled window: its own close took ${settledClose.closed - settledClose.asked} ms, ended ${ended} ms after SIGTERM`);
  checkOwnClose('SIGTERM to a settled window', settledClose, 2000);
  check(`SIGTERM ends the program within ${bound(2000)} ms`, ended < bound(2000), `${ended} ms`);
});

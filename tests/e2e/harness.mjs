// What the end-to-end drivers share: checks, bounded waits, the stand-in service, and the real
// program in its window driven through WebKitWebDriver with plain WebDriver calls.
// The drivers run inside the desktop that desktop.sh makes: node <driver>.mjs <bin> <work> <shots>.
import { execFileSync, execSync, spawn, spawnSync } from 'node:child_process';
import { mkdirSync, openSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { dirname, join, relative } from 'node:path';
import { createInterface } from 'node:readline';
import { isDeepStrictEqual } from 'node:util';
import { cropPng } from './png.mjs';

export const [bin, work, shots] = process.argv.slice(2);
const failures = [];
const children = [];

const began = Date.now();

// A factor that stretches the times a run allows: a positive number, whole or not (1.5); 1 unset.
function factor(name) {
  const text = process.env[name] ?? '';
  const value = text.trim() === '' ? 1 : Number(text);
  if (!Number.isFinite(value) || value <= 0) throw new Error(`${name} must be a positive number, not '${text}'`);
  return value;
}

// How many times slower than a plain build the program is by its build (TAVIK_BUILD_SLOWNESS; the
// sanitizers' test preset sets it). The program's own close, timed by the lines it logs, is allowed
// its figure on an idle machine times this alone: a busy machine never excuses a slower close.
export const buildSlowness = factor('TAVIK_BUILD_SLOWNESS');

// How many times longer than that a run may take on a busy machine (TAVIK_TIME_SCALE), on top of
// the build's: every wait for something to happen, the time from asking for a close to the process
// seen gone, and each run's whole time limit. desktop.sh gives the tests theirs.
export const slowness = buildSlowness * factor('TAVIK_TIME_SCALE');

// A time an idle machine takes at most with a plain build, as long as this run may take.
export const bound = (ms) => Math.round(ms * slowness);

// A time the program itself takes at most with a plain build, as long as this build may take.
export const ownBound = (ms) => Math.round(ms * buildSlowness);

export function check(what, ok, detail = '') {
  const at = ((Date.now() - began) / 1000).toFixed(1).padStart(5);
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${at}s ${what}${ok ? '' : `: ${detail}`}`);
  if (!ok) failures.push(what);
  return ok;
}

export const same = isDeepStrictEqual;

// A check that what was seen is deeply equal to what was wanted; a failure shows what was seen.
export function checkSame(what, seen, wanted) {
  return check(what, isDeepStrictEqual(seen, wanted), `saw ${JSON.stringify(seen)}, want ${JSON.stringify(wanted)}`);
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Asks `probe` every 100 ms until it gives something other than undefined, null or false, and
// gives that; throws with `what` and the last answer once `bound(ms)` have passed.
export async function until(what, probe, ms = 15000) {
  const end = Date.now() + bound(ms);
  let last;
  for (;;) {
    try {
      last = await probe();
    } catch (error) {
      last = error;
    }
    if (last !== undefined && last !== null && last !== false && !(last instanceof Error)) return last;
    if (Date.now() > end) throw new Error(`waited ${bound(ms)} ms for ${what}; last: ${last instanceof Error ? last.message : JSON.stringify(last)}`);
    await sleep(100);
  }
}

function freePort() {
  return new Promise((done, fail) => {
    const server = createServer();
    server.once('error', fail);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => done(port));
    });
  });
}

function start(program, args, options) {
  const child = spawn(program, args, options);
  children.push(child);
  return child;
}

// Everything this driver started ends with it, also when the time limit stops the run.
function stopChildren() {
  for (const child of children) if (child.exitCode === null) child.kill();
}

// The output of the program (through WebKitWebDriver) and the stand-in's request log.
function showLogs() {
  for (const name of ['driver.log', 'standin.log']) {
    try {
      console.log(`--- ${name} ---\n${readFileSync(join(work, name), 'utf8')}`);
    } catch {
      // Not started.
    }
  }
}

process.on('SIGTERM', () => {
  check('the run ends within its time limit', false, 'stopped by the time limit');
  stopChildren();
  showLogs();
  process.exit(124);
});

// The stand-in on a free port with the shared sample answers.
export async function startStandin() {
  const log = openSync(join(work, 'standin.log'), 'w');
  const child = start(join(bin, 'standin'), ['--samples', join(sourceDir(), 'tests/standin/samples')], {
    stdio: ['ignore', 'pipe', log],
  });
  const lines = createInterface({ input: child.stdout });
  const port = await Promise.race([
    new Promise((done) => lines.once('line', (line) => done(Number(line)))),
    sleep(bound(10000)).then(() => {
      throw new Error('the stand-in did not say its port');
    }),
  ]);
  const base = `http://127.0.0.1:${port}`;
  const control = async (method, path, body) => {
    const response = await fetch(base + path, {
      method,
      headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
      signal: AbortSignal.timeout(bound(5000)),
    });
    if (!response.ok) throw new Error(`stand-in ${method} ${path}: ${response.status} ${await response.text()}`);
    return response.json();
  };
  return {
    base,
    script: (entries) => control('POST', '/_standin/script', entries),
    requests: () => control('GET', '/_standin/requests'),
    reset: () => control('POST', '/_standin/reset'),
    // The request lines received, as "METHOD target".
    received: async () => (await control('GET', '/_standin/requests')).map((r) => `${r.method} ${r.target}`),
  };
}

// A game tree of the run's own: files put into it by their path inside it, and what it holds read
// back as an object by path, each entry described by `describe` (left out where it gives undefined).
export class GameTree {
  constructor(root) {
    this.root = root;
  }

  put(path, text) {
    mkdirSync(dirname(join(this.root, path)), { recursive: true });
    writeFileSync(join(this.root, path), text);
  }

  read(describe = (path, about) => (about.isDirectory() ? undefined : readFileSync(path, 'utf8')), folder = this.root) {
    return Object.fromEntries(
      readdirSync(folder).flatMap((name) => {
        const path = join(folder, name);
        const about = statSync(path);
        const seen = describe(path, about);
        const here = seen === undefined ? [] : [[relative(this.root, path), seen]];
        return about.isDirectory() ? [...here, ...Object.entries(this.read(describe, path))] : here;
      }),
    );
  }
}

// Asks the desktop's bus about the Secret Service's name; the reply as dbus-send prints it.
function askBus(method) {
  return execFileSync(
    'dbus-send',
    ['--session', '--print-reply', '--dest=org.freedesktop.DBus', '/org/freedesktop/DBus',
      `org.freedesktop.DBus.${method}`, 'string:org.freedesktop.secrets'],
    { encoding: 'utf8' },
  );
}

// The keyring daemon of this desktop: the owner of the Secret Service's name on its own bus.
export function keyringDaemon() {
  return Number(askBus('GetConnectionUnixProcessID').match(/uint32 (\d+)/)[1]);
}

// Ends the keyring daemon and starts a new one on the same keyring, as when the desktop's daemon
// dies and comes back; the start returns once the new one owns the Secret Service's name.
export async function restartKeyring() {
  process.kill(keyringDaemon(), 'SIGTERM');
  await until('the keyring daemon to end', () => !askBus('NameHasOwner').includes('boolean true'));
  execSync(process.env.TAVIK_E2E_KEYRING_START);
}

// The sign-in kept in the keyring, as the desktop's own tool finds it; empty when none is kept.
export function keptSignIn() {
  return spawnSync('secret-tool', ['lookup', 'service', 'Tavik', 'user', 'companion'], { encoding: 'utf8' }).stdout;
}

export function sourceDir() {
  return process.env.TAVIK_SRC ?? join(new URL('.', import.meta.url).pathname, '..', '..');
}

export function sample(name) {
  return JSON.parse(readFileSync(join(sourceDir(), 'tests/standin/samples/v1/views', name), 'utf8'));
}

// WebKitWebDriver on a free port; the program it starts inherits `env` from it.
export async function startDriver(env) {
  const port = await freePort();
  const base = `http://127.0.0.1:${port}`;
  const logFile = join(work, 'driver.log');
  const log = openSync(logFile, 'w');
  const exits = join(work, 'exits.log');
  writeFileSync(exits, '');
  start('WebKitWebDriver', [`--port=${port}`], {
    stdio: ['ignore', log, log],
    env: { ...process.env, ...env, TAVIK_PROGRAM: join(bin, 'tavik'), TAVIK_EXIT_LOG: exits },
  });

  const call = async (method, path, body, timeout = 30000) => {
    const response = await fetch(base + path, {
      method,
      headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
      signal: AbortSignal.timeout(bound(timeout)),
    });
    const answer = await response.json();
    if (!response.ok) throw new Error(`${method} ${path}: ${response.status} ${JSON.stringify(answer.value)}`);
    return answer.value;
  };
  await until('WebKitWebDriver', () => call('GET', '/status', undefined, 1000).then(() => true), 20000);

  return {
    log: () => readFileSync(logFile, 'utf8'),
    // A window of the program, with the page loaded from its own origin.
    async open() {
      const { sessionId } = await call(
        'POST',
        '/session',
        {
          capabilities: {
            alwaysMatch: {
              'webkitgtk:browserOptions': { binary: recordExit, args: ['--automation'] },
              // A script that waits for the page (its fonts, its next frames) is let wait as long
              // as every other wait here; the request that runs it waits longer still.
              timeouts: { script: bound(30000) },
            },
          },
        },
        60000,
      );
      const window = new Window(call, `/session/${sessionId}`, () => endings(exits, logFile));
      await until(
        'the page to load',
        async () => (await call('GET', `${window.s}/url`)).startsWith('tavik:') && (await window.run('return document.readyState')) === 'complete',
        30000,
      );
      return window;
    },
  };
}

const recordExit = join(sourceDir(), 'tests/support/record-exit.sh');

// The program's lines that begin a close: a signal heard, and the window closed (its close button,
// a script's window.close(), the end of an automation session, or a signal heard before).
export const asked = 'INFO platform::signal_watch: the companion was asked to close';
export const windowClosed = 'INFO platform::gtk::shell: the window was closed';

// The program's line at its ordinary close, said once what it was writing for the game is in place
// or given up; from its time on nothing is made in the game's folders.
export const closing = 'INFO platform::gtk::shell: the companion is closing';

// A line's own time: 2026-12-14T15:58:47.123456Z  INFO target: message.
const timeOf = (line) => Date.parse(line.split(' ')[0]);

// The last ordinary close in the program's output (of one run, or of runs one after another), by
// the times its lines carry: `closed`, its closing line's, and `asked`, the first line since the
// close before it that begins a close, which `by` names: 'signal' or 'window' (both undefined if
// there is none).
export function lastClose(lines) {
  const end = lines.findLastIndex((line) => line.includes(closing));
  if (end < 0) return undefined;
  const after = lines.slice(0, end).findLastIndex((line) => line.includes(closing)) + 1;
  const begun = lines.slice(after, end).find((line) => line.includes(asked) || line.includes(windowClosed));
  const by = begun && (begun.includes(asked) ? 'signal' : 'window');
  return { asked: begun && timeOf(begun), by, closed: timeOf(lines[end]) };
}

// Checks that the program's own close, from the line that begins it to its closing line, takes at
// most `ms` (what a plain build takes at most on an idle machine) times the build's slowness only.
export function checkOwnClose(what, close, ms = 3000) {
  const took = close && close.closed - close.asked;
  return check(`${what}: the program's own close takes at most ${ownBound(ms)} ms`, took <= ownBound(ms),
    close?.asked === undefined ? 'no line begins the close' : `${took} ms`);
}

// How the runs of the program so far ended: their exit statuses, how many closed the ordinary way,
// the last such close (lastClose), and the sanitizer reports in their output.
function endings(exits, logFile) {
  const statuses = readFileSync(exits, 'utf8').split('\n').filter(Boolean).map(Number);
  const lines = readFileSync(logFile, 'utf8').split('\n');
  const closes = lines.filter((line) => line.includes(closing)).length;
  const reports = lines.filter((line) => /Sanitizer|runtime error:/.test(line));
  return { statuses, closes, last: lastClose(lines), reports };
}

class Window {
  constructor(call, s, endings) {
    this.call = call;
    this.s = s;
    this.endings = endings;
    const before = endings();
    this.runsBefore = before.statuses.length;
    this.closesBefore = before.closes;
  }

  run(script, args = []) {
    return this.call('POST', `${this.s}/execute/sync`, { script, args });
  }

  // The text of the first element that matches, or null.
  text(selector) {
    return this.run('const found = document.querySelector(arguments[0]); return found ? found.textContent : null;', [selector]);
  }

  texts(selector) {
    return this.run('return [...document.querySelectorAll(arguments[0])].map((e) => e.textContent);', [selector]);
  }

  async elements(selector) {
    const found = await this.call('POST', `${this.s}/elements`, { using: 'css selector', value: selector });
    return found.map((element) => Object.values(element)[0]);
  }

  async element(selector) {
    return (await this.elements(selector))[0];
  }

  // Waits for the nth element that matches to show, then clicks it with the pointer, as the
  // player would.
  async click(selector, nth = 0, ms = 15000) {
    const id = await until(`${selector} (${nth}) to show`, async () => (await this.elements(selector))[nth], ms);
    await this.call('POST', `${this.s}/element/${id}/click`, {});
  }

  // Waits until the page's fonts are in and two frames are painted, so a picture shows the page
  // as laid out.
  settle() {
    return this.call('POST', `${this.s}/execute/async`, {
      script: `const done = arguments[arguments.length - 1];
        document.fonts.ready.then(() => requestAnimationFrame(() => requestAnimationFrame(() => done(true))));`,
      args: [],
    }, 40000);
  }

  async picture() {
    await this.settle();
    return Buffer.from(await this.call('GET', `${this.s}/screenshot`), 'base64');
  }

  async screenshot(name) {
    writeFileSync(join(shots, `${name}.png`), await this.picture());
  }

  // The element's part of the window's picture.
  async screenshotOf(selector, name) {
    const box = await this.run(
      'const r = document.querySelector(arguments[0]).getBoundingClientRect(); return { x: r.x, y: r.y, width: r.width, height: r.height };',
      [selector],
    );
    writeFileSync(join(shots, `${name}.png`), cropPng(await this.picture(), box));
  }

  // Waits for the program of this window to end and checks that it ended as after any normal
  // close: through its ordinary close, with status 0 and no sanitizer report. Gives the times of
  // its close (lastClose).
  async ended(how) {
    const { statuses, closes, last, reports } = await until('the program to end', () => {
      const seen = this.endings();
      return seen.statuses.length > this.runsBefore && seen;
    });
    checkSame(`the program ends with status 0 when ${how}`, statuses.at(-1), 0);
    checkSame(`the program closes the ordinary way when ${how}`, closes, this.closesBefore + 1);
    checkSame('the program ran without a sanitizer report', reports, []);
    return last;
  }

  // Ends the session, which closes the window; gives the times of the program's close.
  async close() {
    await this.call('DELETE', this.s);
    return this.ended('its window closes');
  }

  // Sends SIGTERM to the program of this window (by its pid) and waits for it to end as after any
  // normal close, begun by its saying it heard the signal; gives the times of the program's close.
  // The driver's session outlives the program, so it is ended too, and the driver takes a new one.
  async terminate(pid) {
    process.kill(pid, 'SIGTERM');
    const closed = await this.ended('asked by SIGTERM');
    checkSame('the close asked by SIGTERM begins with the program saying it was asked to close', closed?.by, 'signal');
    await this.call('DELETE', this.s).catch((error) => console.log(`the session of a program gone: ${error.message}`));
    return closed;
  }
}

// Runs the driver's body, then stops everything and sets the exit code; on a failure the logs are
// shown.
export async function main(body) {
  mkdirSync(shots, { recursive: true });
  try {
    await body();
  } catch (error) {
    check('the run could go on', false, error.stack);
  } finally {
    stopChildren();
  }
  if (failures.length) {
    showLogs();
    process.exit(1);
  }
  process.exit(0);
}

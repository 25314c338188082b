// SIGTERM and SIGINT are heard at any moment, and each ends the program with status 0: in the
// first moments of the start and while the kept sign-in is read from a keyring that does not
// answer, at once, without waiting for the set-up; once set up, through the program's ordinary
// close, which a second signal during it leaves alone.
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { constants } from 'node:os';
import { join } from 'node:path';
import {
  asked, bin, bound, check, checkOwnClose, checkSame, closing, keyringDaemon, lastClose, main, until, work,
} from './harness.mjs';

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const setUp = 'DEBUG platform::gtk::shell: the companion is set up';

// Runs `body` with the keyring daemon stopped, so that every call into it waits.
async function withKeyringPaused(body) {
  const daemon = keyringDaemon();
  process.kill(daemon, 'SIGSTOP');
  try {
    await body();
  } finally {
    process.kill(daemon, 'SIGCONT');
  }
}

// Whether `signal` can no longer end the program unheard: blocked by the launcher's first step or
// caught by the program. Before that the launcher is still being loaded, for a moment.
function holds(program, signal) {
  try {
    const status = readFileSync(`/proc/${program.child.pid}/status`, 'utf8');
    const bit = 1n << BigInt(constants.signals[signal] - 1);
    return ['SigBlk', 'SigCgt'].some((mask) => {
      const found = status.match(new RegExp(`^${mask}:\\s*([0-9a-f]+)$`, 'm'));
      return found !== null && (BigInt(`0x${found[1]}`) & bit) !== 0n;
    });
  } catch {
    return false;
  }
}

// Waits until the program holds `signal`, looking every millisecond.
async function held(program, signal) {
  const end = Date.now() + bound(10000);
  while (!holds(program, signal)) {
    if (program.child.exitCode !== null || Date.now() > end) {
      throw new Error(`the program never held ${signal}: ${program.output()}`);
    }
    await sleep(1);
  }
}

// Three seconds after the start.
async function threeSecondsIn(program) {
  await sleep(program.started + 3000 - Date.now());
}

let runs = 0;
// The program on its own, without a driver: its output kept, and how it ended as a shell reports a
// status (128 + the signal's number when a signal ended it).
function startProgram() {
  runs += 1;
  const child = spawn(join(bin, 'tavik'), [], {
    env: {
      ...process.env,
      TAVIK_LOG: 'info,platform::gtk::shell=debug',
      TAVIK_DATA_DIR: join(work, `run${runs}`),
      TAVIK_SERVER: 'http://127.0.0.1:9',
    },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let output = '';
  for (const stream of [child.stdout, child.stderr]) stream.on('data', (chunk) => (output += chunk));
  const ended = new Promise((done) =>
    child.on('exit', (code, signal) => done({ status: code ?? 128 + constants.signals[signal], at: Date.now() })));
  return { child, started: Date.now(), output: () => output, ended };
}

// Waits for the program to end, at most `ms`; a program still running then is killed so that the
// next run starts clean.
async function ending(program, ms) {
  const ended = await Promise.race([program.ended, sleep(ms).then(() => null)]);
  if (ended) return ended;
  program.child.kill('SIGKILL');
  return { ...(await program.ended), late: true };
}

// The checks every run shares: ended in time, with status 0, saying why, the way it should (at
// once before the set-up has finished, through its ordinary close once set up, which on its own
// takes no longer than `ms` whatever the machine's load), and with no sanitizer report in its
// output. `ms` is what an idle machine takes at most with a plain build.
async function checkEnd(what, program, signalled, ms, { setUpFirst }) {
  const end = await ending(program, bound(ms) + bound(10000));
  // What it wrote before its end may still be on the way through the pipes.
  await sleep(200);
  const took = end.at - signalled;
  const output = program.output();
  console.log(`${what}: the program ended ${took} ms after the signal, status ${end.status}`);
  check(`${what}: ends within ${bound(ms)} ms`, !end.late && took < bound(ms), `${took} ms`);
  checkSame(`${what}: ends with status 0`, end.status, 0);
  check(`${what}: says it was asked to close`, output.includes(asked), output);
  if (setUpFirst) {
    checkSame(`${what}: closes the ordinary way, once`, output.split(closing).length - 1, 1);
    const close = lastClose(output.split('\n'));
    if (close) console.log(`${what}: its own close took ${close.closed - close.asked} ms`);
    checkOwnClose(what, close, ms);
  } else {
    check(`${what}: ends at once, the set-up not finished`, !output.includes(setUp) && !output.includes(closing), output);
  }
  checkSame(`${what}: no sanitizer report`,
    output.split('\n').filter((line) => /Sanitizer|runtime error:/.test(line)), []);
}

await main(async () => {
  await withKeyringPaused(async () => {
    // The set-up waits on the keyring for the kept sign-in, up to the vault's time limit.
    for (const signal of ['SIGTERM', 'SIGINT']) {
      const program = startProgram();
      await threeSecondsIn(program);
      const signalled = Date.now();
      program.child.kill(signal);
      await checkEnd(`${signal} 3 s after the start, the keyring paused`, program, signalled, 3000, { setUpFirst: false });
    }

    const program = startProgram();
    await threeSecondsIn(program);
    const signalled = Date.now();
    program.child.kill('SIGTERM');
    await sleep(50);
    program.child.kill('SIGTERM');
    await checkEnd('two SIGTERMs 50 ms apart, the keyring paused', program, signalled, 3000, { setUpFirst: false });

    // From the first moment: the window libraries are still loading, and the signal waits for
    // the program to hear it.
    for (const [signal, after] of [['SIGTERM', 0], ['SIGINT', 0], ['SIGTERM', 100], ['SIGTERM', 200]]) {
      const early = startProgram();
      await held(early, signal);
      await sleep(early.started + after - Date.now());
      const at = Date.now();
      early.child.kill(signal);
      // Heard once the libraries are loaded.
      await checkEnd(`${signal} ${at - early.started} ms after the start`, early, at, 5000, { setUpFirst: false });
    }
  });

  // Set up, the first signal closes the window; a second one at any point of that close changes
  // nothing.
  for (const gap of [0, 20, 100, 300]) {
    const program = startProgram();
    await until('the set-up to finish', () => program.output().includes(setUp), 60000);
    const signalled = Date.now();
    program.child.kill('SIGTERM');
    await sleep(gap);
    program.child.kill('SIGTERM');
    await checkEnd(`set up, a second SIGTERM ${gap} ms after the first`, program, signalled, 3000, { setUpFirst: true });
  }
});

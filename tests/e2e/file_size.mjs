// A file-size limit smaller than the plan is the plan's write failing, never the end of the
// program: started on its own under RLIMIT_FSIZE with a sign-in kept in the keyring, the program
// asks for the plan at once, cannot write it and says so, keeps the game's old plan and leaves no
// temporary; its window opens and WebKit's processes live on, and SIGTERM ends it through its
// ordinary close with status 0.
import { execFileSync, spawn } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { constants } from 'node:os';
import { join } from 'node:path';
import { GameTree, bin, bound, check, checkSame, closing, main, startStandin, until, work } from './harness.mjs';

const limit = 20480;
const json = { 'Content-Type': 'application/json' };
const data = '_retail_/Interface/AddOns/Tavik_Data';
const failed = 'WARN market::desk::surface: the plan could not be written for the game';
const setUp = 'DEBUG platform::gtk::shell: the companion is set up';
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

const game = new GameTree(join(work, 'wow'));
const oldPlan = '-- the plan of an earlier send\n';
const row = '  { item = 190396, buy = 1250000, sell = 1890000 },\n';
const plan = {
  kind: 'files',
  files: { data: `TavikPlan = {\n${row.repeat(Math.ceil((2 * limit) / row.length))}}\n`, toc: '## Title: Tavik Data\nData.lua\n', flips: 1 },
};

// Every process below `top` as "<name> <pid>", from the parents in /proc/<pid>/stat.
function below(top) {
  const parents = new Map();
  const names = new Map();
  for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const close = stat.lastIndexOf(')');
      names.set(Number(pid), stat.slice(stat.indexOf('(') + 1, close));
      parents.set(Number(pid), Number(stat.slice(close + 2).split(' ')[1]));
    } catch {
      // Gone meanwhile.
    }
  }
  const found = [];
  for (let more = [top]; more.length; ) {
    const parent = more.pop();
    for (const [pid, of] of parents) if (of === parent) found.push(`${names.get(pid)} ${pid}`), more.push(pid);
  }
  return found.sort();
}

await main(async () => {
  const standin = await startStandin();
  await standin.script([{ method: 'GET', path: '/v1/views/plan', headers: json, body: JSON.stringify(plan) }]);
  game.put('_retail_/Interface/AddOns/Tavik/Tavik.toc', '## Title: Tavik\n');
  game.put(`${data}/Data.lua`, oldPlan);
  execFileSync('secret-tool', ['store', '--label=Tavik', 'service', 'Tavik', 'user', 'companion'], { input: 'kept-token' });

  // The output through a pipe: a file would be held to the limit as well.
  const child = spawn('prlimit', [`--fsize=${limit}`, '--', join(bin, 'tavik')], {
    env: {
      ...process.env,
      TAVIK_LOG: 'info,platform::gtk::shell=debug',
      TAVIK_SERVER: standin.base,
      TAVIK_DATA_DIR: join(work, 'tavik'),
      TAVIK_WOW_ROOT: join(work, 'wow'),
      TAVIK_ARCHIVE_DIR: join(work, 'archive'),
    },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let output = '';
  for (const stream of [child.stdout, child.stderr]) stream.on('data', (chunk) => (output += chunk));
  const ended = new Promise((done) => child.on('exit', (code, signal) => done(code ?? 128 + constants.signals[signal])));
  const running = () => child.exitCode === null && child.signalCode === null;

  await until('the set-up', () => output.includes(setUp) || !running(), 60000);
  check('the program is set up under the limit', output.includes(setUp), output);
  const wrote = await until('the plan step', () => output.split('\n').find((line) => line.includes('the plan')) ?? (!running() && 'ended'));
  check('the plan step fails with the file-size limit', wrote.includes(failed) && wrote.includes('File too large'), wrote);
  // The page's script runs and asks for its screens. Under so small a limit WebKit cannot size the
  // shared memory it paints into (EFBIG), so the page is never painted: the picture is not checked.
  await until('the page to ask for the standing', async () => (await standin.received()).includes('GET /v1/views/standing') || !running());
  const first = below(child.pid);
  await sleep(bound(2000));
  check('the program runs on', running(), output);
  // The web and network processes share the disposition: the same ones, neither ended nor started
  // again in their place.
  checkSame("WebKit's processes run on", below(child.pid), first);
  check("WebKit's web and network processes are there", ['WebKitWebProces', 'WebKitNetworkPr'].every((name) => first.some((seen) => seen.startsWith(`${name} `))), first.join(', '));

  child.kill('SIGTERM');
  const status = await Promise.race([ended, sleep(bound(10000)).then(() => 'late')]);
  if (status === 'late') child.kill('SIGKILL');
  // What it wrote last may still be on the way through the pipes.
  await sleep(200);
  const files = game.read((path, about) => (about.isDirectory() ? undefined : about.size));
  console.log(`the program ended with status ${status}; the game's files: ${JSON.stringify(files)}`);
  checkSame('the program ends with status 0', status, 0);
  check('the program closes the ordinary way', output.includes(closing), output);
  checkSame('no sanitizer report', output.split('\n').filter((line) => /Sanitizer|runtime error:/.test(line)), []);
  checkSame('no temporary is left', Object.keys(files).filter((path) => path.endsWith('.tmp')), []);
  checkSame("the game's old plan stays", readFileSync(join(game.root, data, 'Data.lua'), 'utf8'), oldPlan);
});

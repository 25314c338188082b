// Switches screens through the rail of the real window and weighs the page's web process as it goes.
// Run by bench/page_switch.sh inside its private desktop:
//   node switch.mjs <bin> <work> <shots> <page> <runs> <warm-up> <switches> <every>
// <page> is `ours` (the page as the program serves it), `bare` (the same screens' markup under the same style
// sheet, put in place by a plain script with React and the bridge gone, so that what the web view itself
// keeps per switch shows apart from what the page keeps) or `still` (the first rail button clicked every time:
// the driver's own cost, with no switch).
//
// The weight is WebKitWebProcess's anonymous memory (its heaps: JavaScript, DOM, style, layout, decoded
// pictures) from /proc/<pid>/smaps_rollup, with its resident set (Rss) beside it. What a page keeps is
// anonymous memory; Rss and Pss also hold the libraries' file pages, which come and go with the machine's file
// cache, and Pss (like Private_*) moves whenever another process mapping the same libraries starts or ends.
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { check, main, startDriver, startStandin, until, work } from '../../tests/e2e/harness.mjs';

const [page, runs, warmUp, switches, every] = process.argv.slice(5).map((arg, at) => (at ? Number(arg) : arg));

const parentOf = (pid) => Number(readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ')[1]);

// The one web process below this driver (the driver's WebKitWebDriver starts the program, which starts it).
function webProcess() {
  const mine = (pid) => {
    for (let at = pid; at > 1; at = parentOf(at)) if (at === process.pid) return true;
    return false;
  };
  const found = readdirSync('/proc')
    .filter((name) => /^\d+$/.test(name))
    .map(Number)
    .filter((pid) => {
      try {
        return readFileSync(`/proc/${pid}/comm`, 'utf8').trim() === 'WebKitWebProces' && mine(pid);
      } catch {
        return false;
      }
    });
  if (found.length !== 1) throw new Error(`expected one web process, found ${JSON.stringify(found)}`);
  return found[0];
}

// Anonymous and resident memory of a process, in KiB.
function weigh(pid) {
  const field = (text, name) => Number(new RegExp(`^${name}:\\s+(\\d+) kB`, 'm').exec(text)[1]);
  const text = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
  return { anon: field(text, 'Anonymous'), rss: field(text, 'Rss') };
}

// Least-squares slope of (switch, KiB) pairs, as MiB per 1,000 switches.
function slope(points) {
  const n = points.length;
  const mx = points.reduce((sum, [x]) => sum + x, 0) / n;
  const my = points.reduce((sum, [, y]) => sum + y, 0) / n;
  const sxy = points.reduce((sum, [x, y]) => sum + (x - mx) * (y - my), 0);
  const sxx = points.reduce((sum, [x]) => sum + (x - mx) ** 2, 0);
  return ((sxy / sxx) * 1000) / 1024;
}

// Each screen's markup as the page drew it, then a page of the same look whose rail puts that markup in
// place on a click: the document's body is replaced, so React's root and its handlers are gone with it.
const bareScreens = `const done = arguments[arguments.length - 1];
  (async () => {
    const shown = [];
    for (const button of document.querySelectorAll('.rail-item')) {
      button.click();
      for (let i = 0; i < 500 && (button.getAttribute('aria-current') !== 'page' || document.querySelector('.stage .asking')); ++i)
        await new Promise((next) => setTimeout(next, 10));
      shown.push(document.querySelector('.stage').innerHTML);
    }
    const frame = document.querySelector('.app').cloneNode(true);
    const body = document.createElement('body');
    body.append(frame);
    document.body.replaceWith(body);
    const stage = frame.querySelector('.stage');
    frame.querySelectorAll('.rail-item').forEach((button, at) => {
      button.addEventListener('click', () => {
        frame.querySelectorAll('.rail-item').forEach((other) => other.setAttribute('aria-current', other === button ? 'page' : 'false'));
        stage.innerHTML = shown[at];
      });
    });
    return shown.length;
  })().then(done, (error) => done(String(error)));`;

// Clicks the rail's button at arguments[0] and resolves once that screen is on view with its answer and has
// been painted twice, with whether it was read (no failure panel). One script a switch keeps the driver's own
// work per switch small and the same for every page.
const switchScript = `const done = arguments[arguments.length - 1];
  const button = document.querySelectorAll('.rail-item')[arguments[0]];
  button.click();
  const ready = () => button.getAttribute('aria-current') === 'page' && document.querySelector('.stage .screen') && !document.querySelector('.stage .asking');
  const wait = () => (ready() ? requestAnimationFrame(() => requestAnimationFrame(() => done(!document.querySelector('.stage .broke')))) : setTimeout(wait, 5));
  wait();`;

async function oneRun(driver, run) {
  const window = await driver.open();
  await until('the frame to open', () => window.run("return document.querySelector('.rail-item') !== null"), 30000);
  if (page === 'bare') check('the bare page holds every screen', (await window.call('POST', `${window.s}/execute/async`, { script: bareScreens, args: [] })) === 10);
  const web = webProcess();
  const start = weigh(web);
  const points = [];
  // Each sample is printed as it is taken, so that a run stopped by its time limit still shows its course.
  const sample = (at) => {
    const weight = weigh(web);
    points.push([at, weight]);
    console.log(`  switch ${at}: anonymous ${weight.anon} KiB, rss ${weight.rss} KiB`);
  };
  let failed = 0;
  for (let n = 0; n < warmUp + switches; ++n) {
    const at = page === 'still' ? 0 : n % 10;
    if (!(await window.call('POST', `${window.s}/execute/async`, { script: switchScript, args: [at] }))) ++failed;
    if (n >= warmUp && (n - warmUp) % every === 0) sample(n - warmUp);
  }
  sample(switches);
  const warmed = points[0][1];
  const end = points.at(-1)[1];
  const mib = (kib) => (kib / 1024).toFixed(1);
  console.log(
    `run ${run} page=${page}: anonymous ${mib(start.anon)} → ${mib(warmed.anon)} MiB after ${warmUp} → ${mib(end.anon)} MiB after ${switches} more; ` +
      `per 1000 switches: anonymous ${slope(points.map(([x, w]) => [x, w.anon])).toFixed(2)} MiB, rss ${slope(points.map(([x, w]) => [x, w.rss])).toFixed(2)} MiB`,
  );
  check('every screen was read on every visit', failed === 0, `${failed} visits showed a failure`);
  await window.close();
}

main(async () => {
  const standin = await startStandin();
  const driver = await startDriver({
    TAVIK_SERVER: standin.base,
    TAVIK_DATA_DIR: join(work, 'data'),
    TAVIK_WOW_ROOT: join(work, 'wow'),
    TAVIK_ARCHIVE_DIR: join(work, 'archive'),
  });
  for (let run = 1; run <= runs; ++run) await oneRun(driver, run);
});

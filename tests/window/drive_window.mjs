// Drives the real program through WebKitWebDriver with plain WebDriver calls and checks what the
// window shows: the page from the app's own origin under its content policy, the command bridge
// and its rejections, the window's size, the navigation lock, and a clean close.
// Run by window.test.sh inside a private X server and D-Bus session:
//   node drive_window.mjs <program> <work folder>
import { spawn } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';
import { createServer } from 'node:net';
import { join } from 'node:path';

const [program, work] = process.argv.slice(2);
const driverLog = join(work, 'driver.log');
const exitLog = join(work, 'exits.log');
// The driver starts the program through this, which notes how it ended.
const recordExit = new URL('../support/record-exit.sh', import.meta.url).pathname;
const failures = [];

function check(what, ok, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${ok ? '' : `: ${detail}`}`);
  if (!ok) failures.push(what);
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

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

let base;
async function call(method, path, body, timeout = 30000) {
  const response = await fetch(base + path, {
    method,
    headers: { 'content-type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
    signal: AbortSignal.timeout(timeout),
  });
  const answer = await response.json();
  if (!response.ok) throw new Error(`${method} ${path}: ${response.status} ${JSON.stringify(answer.value)}`);
  return answer.value;
}

const children = (pid) => {
  try {
    return readdirSync(`/proc/${pid}/task`).flatMap((task) =>
      readFileSync(`/proc/${pid}/task/${task}/children`, 'utf8').split(' ').filter(Boolean).map(Number));
  } catch {
    return [];
  }
};
const alive = (pid) => {
  try {
    return !readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].startsWith('Z');
  } catch {
    return false;
  }
};

const port = await freePort();
base = `http://127.0.0.1:${port}`;
const { openSync } = await import('node:fs');
const log = openSync(driverLog, 'w');
const driver = spawn('WebKitWebDriver', [`--port=${port}`], {
  stdio: ['ignore', log, log],
  env: {
    ...process.env,
    NO_COLOR: '1',
    TAVIK_DATA_DIR: join(work, 'data'),
    TAVIK_WOW_ROOT: join(work, 'wow'),
    TAVIK_ARCHIVE_DIR: join(work, 'archive'),
    // Nothing listens there: the program must come up without its service.
    TAVIK_SERVER: 'http://127.0.0.1:9',
    TAVIK_PROGRAM: program,
    TAVIK_EXIT_LOG: exitLog,
  },
});

let session;
try {
  for (let i = 0; ; ++i) {
    try {
      await call('GET', '/status', undefined, 1000);
      break;
    } catch (error) {
      if (i > 100) throw error;
      await sleep(100);
    }
  }

  session = (
    await call('POST', '/session', {
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: recordExit, args: ['--automation'] } } },
    }, 60000)
  ).sessionId;
  const s = `/session/${session}`;
  const run = (script, args = []) => call('POST', `${s}/execute/sync`, { script, args });
  const runAsync = (script, args = []) => call('POST', `${s}/execute/async`, { script, args });

  let url = '';
  for (let i = 0; i < 100 && !(url.startsWith('tavik:') && (await run('return document.readyState')) === 'complete'); ++i) {
    url = await call('GET', `${s}/url`);
    await sleep(100);
  }
  check('the window opens the page from the held files', url === 'tavik://localhost/index.html', url);

  const page = await run(`return {
    origin: location.origin,
    title: document.title,
    root: document.getElementById('root') !== null,
    bridge: typeof window.webkit?.messageHandlers?.tavik?.postMessage,
    secure: window.isSecureContext,
  }`);
  check('the page runs under the app origin', page.origin === 'tavik://localhost', page.origin);
  check('the page is a secure context', page.secure === true, String(page.secure));
  check('the page has its title and root', page.title === 'Tavik' && page.root, JSON.stringify(page));
  check('the command bridge is installed', page.bridge === 'function', page.bridge);

  // The policy the shell sent with the HTML, and the script that the HTML names.
  const served = await runAsync(`const done = arguments[arguments.length - 1];
    (async () => {
      const html = await fetch('/index.html');
      const policy = html.headers.get('content-security-policy');
      const src = new DOMParser().parseFromString(await html.text(), 'text/html').querySelector('script[src]').getAttribute('src');
      const script = await (await fetch(src)).arrayBuffer();
      const digest = await crypto.subtle.digest('SHA-256', script);
      const hash = btoa(String.fromCharCode(...new Uint8Array(digest)));
      return { policy, hash, type: (await fetch(src)).headers.get('content-type') };
    })().then(done, (e) => done({ error: String(e) }));`);
  check('the HTML answer carries the content policy', typeof served.policy === 'string' && served.policy.startsWith("default-src 'self'; script-src 'self' "), JSON.stringify(served));
  check("the policy's script hash is the served script's SHA-256", served.policy?.includes(`'sha256-${served.hash}'`), JSON.stringify(served));
  check('the script is served with its content type', served.type?.startsWith('text/javascript'), served.type);

  const refused = await runAsync(`const done = arguments[arguments.length - 1];
    document.addEventListener('securitypolicyviolation', (e) => done({ directive: e.violatedDirective, policy: e.originalPolicy }), { once: true });
    const inline = document.createElement('script');
    inline.textContent = 'window.inlineRan = true';
    document.head.appendChild(inline);
    setTimeout(() => done({ ran: window.inlineRan === true }), 3000);`);
  check('an inline script is refused by the policy', refused.directive?.startsWith('script-src') && !refused.ran, JSON.stringify(refused));
  check('the policy in force is the one sent', refused.policy === served.policy, refused.policy);

  const post = (message) => runAsync(`const done = arguments[arguments.length - 1];
    window.webkit.messageHandlers.tavik.postMessage(arguments[0]).then(done, (e) => done('rejected: ' + e));`, [message]);
  const reported = await post(JSON.stringify({ cmd: 'client_broke', args: { level: 'error', detail: 'window-check broke' } }));
  check('client_broke answers with nothing', reported === '{"ok":null}', reported);
  const unknown = await post(JSON.stringify({ cmd: 'Gate', args: {} }));
  check('an unknown command is rejected by name', unknown === '{"reject":"Command Gate not found"}', unknown);
  // A count beyond a double's exact range reaches the command with every digit.
  for (const count of ['18446744073709551615', '9007199254740993']) {
    const batch = await post(`{"cmd":"shuffle_batch","args":{"key":"enchanting:essence","crafts":${count}}}`);
    const reason = JSON.parse(batch).reject;
    check(`a count of ${count} is refused by its own digits`, reason === `invalid args \`crafts\` for command \`shuffle_batch\`: invalid value: integer \`${count}\`, expected u32`, batch);
  }
  const shapeless = await post('not json');
  check('a message of another shape is rejected', JSON.parse(shapeless).reject?.startsWith('invalid command call: '), shapeless);
  // Made in the page, as only a script can make a lone surrogate: the gate before it must not answer.
  const cut = await runAsync(`const done = arguments[arguments.length - 1];
    window.webkit.messageHandlers.tavik.postMessage('{"cmd":"gate","args":{}}' + '\\uD800' + 'junk').then(done, (e) => done('rejected: ' + e));`);
  check('a message holding a lone surrogate is refused', JSON.parse(cut).reject?.startsWith('invalid command call: the message is not well-formed text'), cut);

  const rect = await call('GET', `${s}/window/rect`);
  check('the window opens at 1360 x 860', rect.width === 1360 && rect.height === 860, JSON.stringify(rect));
  await call('POST', `${s}/window/rect`, { width: 600, height: 400 }).catch(() => {});
  await sleep(500);
  const least = await call('GET', `${s}/window/rect`);
  check('the window is not made smaller than 1024 x 640', least.width >= 1024 && least.height >= 640, JSON.stringify(least));

  const opened = await run(`const opened = window.open('tavik://localhost/index.html'); location.href = 'https://example.com/'; return opened === null;`);
  await sleep(1000);
  check('no new window opens', opened === true, String(opened));
  url = await call('GET', `${s}/url`);
  check('navigation to another origin is refused', url === 'tavik://localhost/index.html', url);

  const browsers = children(driver.pid);
  await call('DELETE', s);
  session = undefined;
  let gone = false;
  for (let i = 0; i < 100 && !gone; ++i) {
    gone = browsers.every((pid) => !alive(pid));
    await sleep(100);
  }
  check('closing the session ends the program', browsers.length === 1 && gone, `children ${browsers}`);
  const statuses = readFileSync(exitLog, 'utf8').split('\n').filter(Boolean);
  check('the program ends with status 0', statuses.length === 1 && statuses[0] === '0', JSON.stringify(statuses));
  const reports = readFileSync(driverLog, 'utf8').split('\n').filter((line) => /Sanitizer|runtime error:/.test(line));
  check('the program ran without a sanitizer report', reports.length === 0, reports.join('\n'));

  const lines = readFileSync(driverLog, 'utf8').split('\n');
  const broke = lines.filter((line) => line.includes('ERROR tavik_lib::commands: the interface broke') && line.includes('detail="window-check broke"'));
  check('the report reached the log', broke.length === 1, lines.filter((l) => l.includes('broke')).join('\n'));
} catch (error) {
  check('the window could be driven', false, error.stack);
} finally {
  if (session) await call('DELETE', `/session/${session}`).catch(() => {});
  driver.kill();
}

if (failures.length) {
  console.log(`--- driver and program output (${driverLog}) ---`);
  console.log(readFileSync(driverLog, 'utf8'));
  process.exit(1);
}

// A loopback server for the built page: the page files, the fallback to index.html, and the release content
// policy with the script bundle's hash, as the program serves them.
import { createHash } from 'node:crypto';
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.woff2': 'font/woff2',
  '.png': 'image/png',
  '.webp': 'image/webp',
};

export function script_hash(dist) {
  const [script] = readdirSync(join(dist, 'assets')).filter((name) => name.endsWith('.js'));
  const digest = createHash('sha256').update(readFileSync(join(dist, 'assets', script))).digest('base64');
  return `'sha256-${digest}'`;
}

export function page_policy(dist) {
  return [
    "default-src 'self'",
    `script-src 'self' ${script_hash(dist)}`,
    "style-src 'self'",
    "img-src 'self' data:",
    "font-src 'self'",
    "connect-src 'self'",
    "object-src 'none'",
    "base-uri 'none'",
    "frame-ancestors 'none'",
  ].join('; ');
}

function held_file(dist, path) {
  const file = normalize(join(dist, decodeURIComponent(path)));
  if (!file.startsWith(dist)) return null;
  try {
    return statSync(file).isFile() ? file : null;
  } catch {
    return null;
  }
}

export function serve(dist) {
  const policy = page_policy(dist);
  const server = createServer((request, response) => {
    const path = new URL(request.url ?? '/', 'http://localhost').pathname;
    const file = held_file(dist, path) ?? join(dist, 'index.html');
    const type = types[extname(file)] ?? 'application/octet-stream';
    const headers = { 'Content-Type': type, 'X-Content-Type-Options': 'nosniff' };
    if (type.startsWith('text/html')) headers['Content-Security-Policy'] = policy;
    response.writeHead(200, headers);
    response.end(readFileSync(file));
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      resolve({ origin: `http://127.0.0.1:${port}`, close: () => new Promise((done) => server.close(done)) });
    });
  });
}

// Cuts a rectangle out of a PNG picture. WebKitWebDriver's element screenshots come out black
// under Xvfb (and hang with the compositor switched off), so an element's picture is cut from the
// window's.
import { crc32, deflateSync, inflateSync } from 'node:zlib';

const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

function chunks(png) {
  if (!png.subarray(0, 8).equals(signature)) throw new Error('not a PNG picture');
  const found = [];
  for (let at = 8; at < png.length; ) {
    const length = png.readUInt32BE(at);
    found.push({ type: png.toString('latin1', at + 4, at + 8), data: png.subarray(at + 8, at + 8 + length) });
    at += 12 + length;
  }
  return found;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])) >>> 0, 0);
  return Buffer.concat([head, data, tail]);
}

const paeth = (a, b, c) => {
  const p = a + b - c;
  const [pa, pb, pc] = [Math.abs(p - a), Math.abs(p - b), Math.abs(p - c)];
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
};

// The picture's rows with their filters undone.
function rows(data, width, height, bpp) {
  const stride = width * bpp;
  const out = [];
  let above = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const start = y * (stride + 1);
    const filter = data[start];
    const row = Buffer.from(data.subarray(start + 1, start + 1 + stride));
    for (let x = 0; x < stride; ++x) {
      const left = x >= bpp ? row[x - bpp] : 0;
      const up = above[x];
      const corner = x >= bpp ? above[x - bpp] : 0;
      const guess = [0, left, up, (left + up) >> 1, paeth(left, up, corner)][filter];
      if (guess === undefined) throw new Error(`unknown PNG row filter ${filter}`);
      row[x] = (row[x] + guess) & 0xff;
    }
    out.push(row);
    above = row;
  }
  return out;
}

export function cropPng(png, { x, y, width, height }) {
  const all = chunks(png);
  const header = all.find((c) => c.type === 'IHDR').data;
  const [fullWidth, fullHeight, depth, colour, interlace] = [
    header.readUInt32BE(0), header.readUInt32BE(4), header[8], header[9], header[12],
  ];
  const bpp = { 2: 3, 6: 4 }[colour];
  if (depth !== 8 || !bpp || interlace !== 0) throw new Error(`PNG of depth ${depth}, colour type ${colour}, interlace ${interlace}`);
  const data = inflateSync(Buffer.concat(all.filter((c) => c.type === 'IDAT').map((c) => c.data)));
  const [left, top] = [Math.max(0, Math.round(x)), Math.max(0, Math.round(y))];
  const [w, h] = [Math.min(Math.round(width), fullWidth - left), Math.min(Math.round(height), fullHeight - top)];
  if (w <= 0 || h <= 0) throw new Error('the rectangle is outside the picture');
  const cut = rows(data, fullWidth, fullHeight, bpp)
    .slice(top, top + h)
    .map((row) => Buffer.concat([Buffer.from([0]), row.subarray(left * bpp, (left + w) * bpp)]));
  const newHeader = Buffer.from(header);
  newHeader.writeUInt32BE(w, 0);
  newHeader.writeUInt32BE(h, 4);
  return Buffer.concat([
    signature,
    chunk('IHDR', newHeader),
    chunk('IDAT', deflateSync(Buffer.concat(cut))),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

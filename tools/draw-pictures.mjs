#!/usr/bin/env node
// Draws the page's pictures: the brand medallion (74 x 80 PNG with alpha) and one still scene per profession
// (900 x 600 WebP). Each picture is an SVG drawing held here; Debian's Chromium renders it and encodes the file.
// The made files are kept in ui/src/pictures, so the page's build needs no browser.
//
//   node tools/draw-pictures.mjs            writes every picture
//   node tools/draw-pictures.mjs mining     writes only the named ones
import { createRequire } from 'node:module';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const out_dir = join(here, '..', 'ui', 'src', 'pictures');
const require = createRequire(join(here, '..', 'ui', 'package.json'));
const { chromium } = require('playwright-core');

const W = 900;
const H = 600;

// ---- drawing helpers: each gives SVG text -------------------------------------------------------------

let next_id = 0;
const id = (stem) => `${stem}${++next_id}`;

function linear(stops, x2 = 0, y2 = 1) {
  const name = id('l');
  const parts = stops.map(([at, colour, opacity = 1]) => `<stop offset="${at}" stop-color="${colour}" stop-opacity="${opacity}"/>`);
  return { name, def: `<linearGradient id="${name}" x1="0" y1="0" x2="${x2}" y2="${y2}">${parts.join('')}</linearGradient>` };
}

function radial(stops, cx = 0.5, cy = 0.5, r = 0.5) {
  const name = id('r');
  const parts = stops.map(([at, colour, opacity = 1]) => `<stop offset="${at}" stop-color="${colour}" stop-opacity="${opacity}"/>`);
  return { name, def: `<radialGradient id="${name}" cx="${cx}" cy="${cy}" r="${r}">${parts.join('')}</radialGradient>` };
}

class Scene {
  constructor() {
    this.defs = [];
    this.body = [];
  }
  grad(g) {
    this.defs.push(g.def);
    return `url(#${g.name})`;
  }
  add(...shapes) {
    this.body.push(...shapes);
    return this;
  }
  // A wall that darkens away from the light, and a table top whose front edge catches it.
  room(wall_top, wall_bottom, table_top, table_front, horizon = 400) {
    this.add(`<rect width="${W}" height="${H}" fill="${this.grad(linear([[0, wall_top], [1, wall_bottom]]))}"/>`);
    this.add(`<rect y="${horizon}" width="${W}" height="${H - horizon}" fill="${this.grad(linear([[0, table_top], [1, table_front]]))}"/>`);
    this.add(`<rect y="${horizon}" width="${W}" height="3" fill="#000" opacity=".35"/>`);
    for (let y = horizon + 30; y < H; y += 46) {
      this.add(`<path d="M0 ${y} Q ${W / 2} ${y + 6} ${W} ${y - 4}" stroke="#000" stroke-opacity=".12" stroke-width="2" fill="none"/>`);
    }
    return this;
  }
  glow(cx, cy, r, colour, strength = 0.6) {
    return this.add(
      `<circle cx="${cx}" cy="${cy}" r="${r}" fill="${this.grad(radial([[0, colour, strength], [0.45, colour, strength * 0.35], [1, colour, 0]]))}"/>`,
    );
  }
  shadow(cx, cy, rx, ry, opacity = 0.45) {
    return this.add(`<ellipse cx="${cx}" cy="${cy}" rx="${rx}" ry="${ry}" fill="#000" opacity="${opacity}" filter="url(#soft)"/>`);
  }
  // A glass bottle standing on its base line at (x, base).
  bottle(x, base, w, h, colour, { neck = 0.28, liquid = 0.6, cork = '#8a6238' } = {}) {
    const body_h = h * (1 - neck);
    const top = base - body_h;
    const neck_w = w * 0.32;
    const glass = this.grad(linear([[0, colour, 0.55], [0.5, colour, 0.9], [1, '#000', 0.7]], 1, 0));
    const fill = this.grad(linear([[0, colour, 0.95], [1, '#000', 0.6]]));
    const level = base - body_h * liquid;
    this.shadow(x, base + 4, w * 0.62, 8);
    this.add(
      `<path d="M${x - w / 2} ${base} V${top + w * 0.3} Q${x - w / 2} ${top} ${x - neck_w / 2} ${top - 6} V${base - h} H${x + neck_w / 2} V${top - 6} Q${x + w / 2} ${top} ${x + w / 2} ${top + w * 0.3} V${base} Z" fill="${glass}" stroke="#000" stroke-opacity=".5" stroke-width="2"/>`,
      `<rect x="${x - w / 2 + 3}" y="${level}" width="${w - 6}" height="${base - level - 3}" fill="${fill}" opacity=".9"/>`,
      `<rect x="${x - w / 2 + w * 0.14}" y="${top + w * 0.25}" width="${w * 0.09}" height="${body_h * 0.55}" rx="3" fill="#fff" opacity=".35"/>`,
      `<rect x="${x - neck_w / 2 - 2}" y="${base - h - 12}" width="${neck_w + 4}" height="16" rx="3" fill="${cork}"/>`,
    );
    return this;
  }
  // A round flask with a long neck.
  flask(x, base, r, colour) {
    const cy = base - r;
    const glass = this.grad(radial([[0, '#fff', 0.5], [0.35, colour, 0.9], [1, colour, 0.35]], 0.38, 0.35, 0.65));
    this.shadow(x, base + 4, r * 0.9, 9);
    this.add(
      `<rect x="${x - r * 0.2}" y="${cy - r * 1.9}" width="${r * 0.4}" height="${r * 1.2}" fill="${colour}" opacity=".45" stroke="#000" stroke-opacity=".4"/>`,
      `<circle cx="${x}" cy="${cy}" r="${r}" fill="${glass}" stroke="#000" stroke-opacity=".45" stroke-width="2"/>`,
      `<ellipse cx="${x - r * 0.35}" cy="${cy - r * 0.4}" rx="${r * 0.18}" ry="${r * 0.3}" fill="#fff" opacity=".4"/>`,
    );
    return this;
  }
  candle(x, base, w, h, flame = true) {
    const wax = this.grad(linear([[0, '#efe2c0'], [1, '#9c8a66']], 1, 0));
    this.shadow(x, base + 3, w, 6);
    this.add(`<rect x="${x - w / 2}" y="${base - h}" width="${w}" height="${h}" fill="${wax}"/>`);
    this.add(`<path d="M${x - w / 2} ${base - h} q${w / 4} 8 ${w / 2} 2 q${w / 4} 8 ${w / 2} -2" fill="#f4ead2"/>`);
    if (flame) {
      this.glow(x, base - h - 18, 90, '#ffb347', 0.5);
      this.add(`<path d="M${x} ${base - h - 34} q10 18 0 30 q-10 -12 0 -30z" fill="#ffe9a8"/>`);
      this.add(`<path d="M${x} ${base - h - 22} q5 10 0 17 q-5 -7 0 -17z" fill="#fff"/>`);
    }
    return this;
  }
  bucket(x, base, w, h, wood = '#6b4a2b', content = null) {
    const staves = this.grad(linear([[0, '#2a1a0e'], [0.45, wood], [1, '#1c120a']], 1, 0));
    this.shadow(x, base + 4, w * 0.65, 10);
    if (content) this.add(content);
    this.add(
      `<path d="M${x - w / 2} ${base - h} L${x - w * 0.42} ${base} H${x + w * 0.42} L${x + w / 2} ${base - h} Z" fill="${staves}"/>`,
      `<rect x="${x - w * 0.49}" y="${base - h * 0.82}" width="${w * 0.98}" height="${h * 0.07}" fill="#3a3a3a"/>`,
      `<rect x="${x - w * 0.45}" y="${base - h * 0.22}" width="${w * 0.9}" height="${h * 0.07}" fill="#3a3a3a"/>`,
      `<ellipse cx="${x}" cy="${base - h}" rx="${w / 2}" ry="${h * 0.09}" fill="#1a110a" stroke="${wood}" stroke-width="3"/>`,
    );
    return this;
  }
  book(x, base, w, h, colour, lean = 0) {
    const cover = this.grad(linear([[0, colour], [1, '#000', 0.8]], 1, 0));
    return this.add(
      `<g transform="rotate(${lean} ${x} ${base})"><rect x="${x - w / 2}" y="${base - h}" width="${w}" height="${h}" fill="${cover}" stroke="#000" stroke-opacity=".5"/>` +
        `<rect x="${x - w / 2}" y="${base - h * 0.82}" width="${w}" height="4" fill="#d9b45a" opacity=".7"/>` +
        `<rect x="${x - w / 2}" y="${base - h * 0.2}" width="${w}" height="4" fill="#d9b45a" opacity=".7"/></g>`,
    );
  }
  crystal(x, base, h, colour) {
    const face = this.grad(linear([[0, '#fff', 0.9], [0.3, colour], [1, '#1a0830']], 1, 1));
    this.glow(x, base - h / 2, h * 1.2, colour, 0.55);
    return this.add(
      `<path d="M${x} ${base - h} L${x + h * 0.22} ${base - h * 0.7} L${x + h * 0.16} ${base} H${x - h * 0.16} L${x - h * 0.22} ${base - h * 0.7} Z" fill="${face}" stroke="#fff" stroke-opacity=".35"/>`,
      `<path d="M${x} ${base - h} L${x + h * 0.04} ${base}" stroke="#fff" stroke-opacity=".35"/>`,
    );
  }
  gear(cx, cy, r, teeth, colour, dark) {
    const pts = [];
    for (let i = 0; i < teeth * 2; i++) {
      const a = (Math.PI * i) / teeth;
      const rr = i % 2 === 0 ? r : r * 0.84;
      const a1 = a - Math.PI / teeth / 2.4;
      const a2 = a + Math.PI / teeth / 2.4;
      pts.push(`${cx + rr * Math.cos(a1)},${cy + rr * Math.sin(a1)}`, `${cx + rr * Math.cos(a2)},${cy + rr * Math.sin(a2)}`);
    }
    const metal = this.grad(radial([[0, '#fff', 0.7], [0.3, colour], [1, dark]], 0.35, 0.3, 0.8));
    return this.add(
      `<polygon points="${pts.join(' ')}" fill="${metal}" stroke="#000" stroke-opacity=".5" stroke-width="2"/>`,
      `<circle cx="${cx}" cy="${cy}" r="${r * 0.55}" fill="none" stroke="#000" stroke-opacity=".35" stroke-width="${r * 0.08}"/>`,
      `<circle cx="${cx}" cy="${cy}" r="${r * 0.18}" fill="#1a140c" stroke="${colour}" stroke-width="3"/>`,
    );
  }
  // Finishes the picture: grain and a vignette over everything, so flat fills read as a lit scene.
  svg() {
    const vignette = radial([[0, '#000', 0], [0.62, '#000', 0.05], [1, '#000', 0.75]], 0.5, 0.45, 0.75);
    this.defs.push(vignette.def);
    return `<svg xmlns="http://www.w3.org/2000/svg" width="${W}" height="${H}" viewBox="0 0 ${W} ${H}">
<defs>
<filter id="soft" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="6"/></filter>
<filter id="blur2"><feGaussianBlur stdDeviation="2"/></filter>
<filter id="grain"><feTurbulence type="fractalNoise" baseFrequency=".9" numOctaves="2" seed="7"/><feColorMatrix values="0 0 0 0 .5  0 0 0 0 .4  0 0 0 0 .3  0 0 0 .22 0"/></filter>
${this.defs.join('\n')}
</defs>
${this.body.join('\n')}
<rect width="${W}" height="${H}" filter="url(#grain)" opacity=".5"/>
<rect width="${W}" height="${H}" fill="url(#${vignette.name})"/>
</svg>`;
  }
}

// ---- the twelve scenes ------------------------------------------------------------------------------------

const scenes = {
  alchemy() {
    const s = new Scene().room('#1d1712', '#0b0806', '#3b2616', '#160d07', 410);
    s.glow(470, 300, 330, '#7dff6a', 0.28);
    s.add(`<rect x="120" y="120" width="660" height="14" fill="#3a2615"/><rect x="120" y="134" width="660" height="6" fill="#000" opacity=".4"/>`);
    [[170, 'ffcf5a'], [230, '#5fb0ff'], [300, '#ff6a5a'], [620, '#c08aff'], [690, '#ffd27a'], [740, '#6affc8']].forEach(([x, c], i) =>
      s.bottle(x, 120, 34 + (i % 2) * 8, 80 + (i % 3) * 18, c.startsWith('#') ? c : `#${c}`, { liquid: 0.5 }),
    );
    s.bottle(200, 470, 60, 150, '#3d7bff');
    s.bottle(290, 500, 46, 120, '#c0392b');
    s.bottle(650, 480, 54, 170, '#8e44ad');
    s.bottle(740, 505, 42, 110, '#e67e22');
    s.flask(465, 500, 92, '#58ff4a');
    s.glow(465, 410, 160, '#9dff7a', 0.55);
    s.add(`<path d="M455 300 q-20 -40 10 -70 q25 -30 5 -60" stroke="#c9ffc0" stroke-opacity=".25" stroke-width="10" fill="none" filter="url(#blur2)"/>`);
    s.bottle(570, 520, 30, 80, '#2ecc71');
    s.candle(820, 470, 26, 70);
    return s;
  },
  blacksmithing() {
    const s = new Scene().room('#1a120c', '#070504', '#2b1d14', '#0c0805', 430);
    s.add(`<path d="M520 120 H860 V430 H520 Z" fill="#2a1d16"/>`);
    for (let y = 130; y < 430; y += 34) {
      for (let x = 520 + ((y / 34) % 2) * 30; x < 860; x += 62) {
        s.add(`<rect x="${x}" y="${y}" width="58" height="30" fill="#3b2a20" stroke="#120b07" stroke-width="3"/>`);
      }
    }
    s.add(`<path d="M570 270 Q690 190 810 270 V430 H570 Z" fill="#0d0604"/>`);
    s.glow(690, 390, 260, '#ff6a1a', 0.75);
    for (let i = 0; i < 40; i++) {
      const x = 590 + ((i * 53) % 200);
      const y = 350 + ((i * 31) % 70);
      s.add(`<circle cx="${x}" cy="${y}" r="${6 + (i % 4) * 3}" fill="${['#ffdd55', '#ff8a1f', '#ff4a12', '#b51f0a'][i % 4]}"/>`);
    }
    for (let i = 0; i < 14; i++) s.add(`<circle cx="${620 + ((i * 37) % 150)}" cy="${120 + ((i * 71) % 140)}" r="2.5" fill="#ffcf6a" opacity=".8"/>`);
    const steel = s.grad(linear([[0, '#8d8f94'], [0.4, '#4b4d52'], [1, '#17181a']]));
    s.shadow(300, 560, 190, 18, 0.6);
    s.add(
      `<path d="M150 400 H420 Q470 400 500 380 Q470 440 400 445 H360 V480 H400 L420 540 H190 L210 480 H250 V445 H190 Q150 445 150 400 Z" fill="${steel}" stroke="#000" stroke-width="3"/>`,
      `<path d="M160 402 H420 Q460 402 488 388" stroke="#ffb070" stroke-opacity=".55" stroke-width="4" fill="none"/>`,
    );
    s.add(
      `<rect x="235" y="350" width="150" height="14" rx="3" fill="#5a3b22" transform="rotate(-12 300 357)"/>`,
      `<rect x="355" y="318" width="40" height="54" rx="4" fill="#3c3e42" transform="rotate(-12 300 357)"/>`,
    );
    s.bucket(90, 560, 110, 110, '#5a3a22', `<ellipse cx="90" cy="452" rx="50" ry="9" fill="#2d4f63"/>`);
    s.add(
      `<ellipse cx="800" cy="470" rx="70" ry="14" fill="#3a2616"/><rect x="730" y="470" width="140" height="120" fill="${s.grad(linear([[0, '#2a1b10'], [0.5, '#6a4526'], [1, '#1c120a']], 1, 0))}"/>`,
      `<rect x="730" y="500" width="140" height="8" fill="#333"/><rect x="730" y="560" width="140" height="8" fill="#333"/>`,
    );
    return s;
  },
  cooking() {
    const s = new Scene().room('#221a12', '#0c0907', '#5a3a20', '#1f130a', 390);
    s.glow(150, 150, 300, '#ffbf70', 0.3);
    const board = s.grad(linear([[0, '#b9874f'], [1, '#6a4522']]));
    s.shadow(360, 520, 210, 22);
    s.add(`<rect x="170" y="440" width="380" height="70" rx="10" fill="${board}" stroke="#3a2410" stroke-width="3"/><circle cx="520" cy="475" r="10" fill="#3a2410"/>`);
    const onion = (x, y, r) =>
      s.add(
        `<path d="M${x} ${y - r * 1.5} Q${x + r * 1.2} ${y - r * 0.6} ${x + r} ${y + r * 0.3} Q${x} ${y + r * 1.2} ${x - r} ${y + r * 0.3} Q${x - r * 1.2} ${y - r * 0.6} ${x} ${y - r * 1.5} Z" fill="${s.grad(radial([[0, '#f2d29b'], [1, '#9c6a2e']], 0.4, 0.4, 0.7))}" stroke="#5a3a18" stroke-width="2"/>`,
        `<path d="M${x} ${y - r * 1.5} l-4 -14 M${x} ${y - r * 1.5} l5 -12" stroke="#7a5a2a" stroke-width="3"/>`,
      );
    onion(250, 440, 34);
    onion(320, 450, 28);
    const tomato = (x, y, r) =>
      s.add(
        `<circle cx="${x}" cy="${y}" r="${r}" fill="${s.grad(radial([[0, '#ff9a7a'], [0.5, '#d7281c'], [1, '#6d0d08']], 0.35, 0.35, 0.7))}"/>`,
        `<path d="M${x - 12} ${y - r + 4} l12 6 l12 -6 l-8 -2 l-4 -8 l-4 8 z" fill="#3f7a2a"/>`,
      );
    tomato(420, 452, 34);
    tomato(480, 468, 26);
    tomato(130, 520, 30);
    const iron = s.grad(linear([[0, '#4a4a4e'], [0.5, '#202024'], [1, '#0a0a0c']], 1, 0));
    s.shadow(690, 470, 140, 18, 0.55);
    s.glow(690, 300, 150, '#ffe6c0', 0.15);
    s.add(
      `<path d="M580 320 H800 L790 450 Q690 490 590 450 Z" fill="${iron}" stroke="#000" stroke-width="3"/>`,
      `<ellipse cx="690" cy="320" rx="112" ry="22" fill="#141416" stroke="#55555a" stroke-width="4"/>`,
      `<ellipse cx="690" cy="322" rx="98" ry="15" fill="#6b3a16"/>`,
      `<path d="M580 340 q-30 0 -30 20 q0 16 30 14 M800 340 q30 0 30 20 q0 16 -30 14" stroke="#2a2a2e" stroke-width="8" fill="none"/>`,
      `<path d="M650 290 q-20 -40 10 -80 M700 285 q20 -40 -5 -90 M740 292 q-15 -30 5 -60" stroke="#fff" stroke-opacity=".15" stroke-width="12" fill="none" filter="url(#blur2)"/>`,
    );
    s.bottle(840, 420, 44, 170, '#5a7a2a', { liquid: 0.7 });
    s.bottle(60, 400, 40, 140, '#9a2a1a', { liquid: 0.5 });
    return s;
  },
  enchanting() {
    const s = new Scene().room('#17121c', '#07050a', '#2e1f2a', '#0e0810', 420);
    s.add(`<rect x="40" y="140" width="500" height="14" fill="#2e1e14"/>`);
    const spines = ['#6a1e2a', '#1e3a6a', '#2a5a2a', '#5a3a1a', '#3a1e5a', '#7a5a1a', '#1e4a4a', '#5a1e4a', '#2a2a5a', '#6a3a1e'];
    let x = 60;
    spines.forEach((c, i) => {
      const w = 30 + (i % 3) * 8;
      s.book(x + w / 2, 140, w, 90 + (i % 4) * 14, c, i === 6 ? -8 : 0);
      x += w + 4;
    });
    s.candle(110, 440, 30, 110);
    s.candle(165, 450, 24, 70);
    const page = s.grad(linear([[0, '#efe2c0'], [1, '#b39c70']]));
    s.shadow(360, 525, 190, 20, 0.55);
    s.add(
      `<path d="M190 500 Q270 470 360 495 Q450 470 530 500 L520 540 Q440 515 360 540 Q280 515 200 540 Z" fill="#4a1a22"/>`,
      `<path d="M200 495 Q275 462 360 488 V530 Q280 505 205 530 Z" fill="${page}"/>`,
      `<path d="M360 488 Q445 462 520 495 L515 530 Q440 505 360 530 Z" fill="${page}"/>`,
    );
    for (let i = 0; i < 5; i++) {
      s.add(`<path d="M${225} ${492 + i * 7} q60 -12 115 4" stroke="#5a4a30" stroke-opacity=".5" stroke-width="2" fill="none"/>`);
      s.add(`<path d="M${378} ${496 + i * 7} q60 -14 118 -2" stroke="#5a4a30" stroke-opacity=".5" stroke-width="2" fill="none"/>`);
    }
    s.add(
      `<rect x="470" y="548" width="200" height="9" rx="4" fill="#5a3a1e" transform="rotate(-8 470 548)"/>`,
      `<circle cx="668" cy="520" r="8" fill="#e6c6ff"/>`,
    );
    s.glow(668, 520, 60, '#d6a6ff', 0.6);
    s.crystal(700, 460, 150, '#a35cff');
    s.crystal(770, 470, 110, '#8a3cf0');
    s.crystal(640, 470, 90, '#c27cff');
    s.crystal(830, 480, 70, '#9d4dff');
    return s;
  },
  engineering() {
    const s = new Scene().room('#1a1712', '#080706', '#34291c', '#100c07', 430);
    s.glow(700, 160, 260, '#ffd9a0', 0.2);
    s.gear(230, 290, 130, 14, '#d9b04a', '#5a4310');
    s.gear(400, 230, 80, 10, '#a9adb4', '#3a3c40');
    s.gear(370, 380, 60, 9, '#c69a3c', '#4a3410');
    s.gear(110, 470, 55, 8, '#9a9ea4', '#2a2c30');
    const rim = s.grad(linear([[0, '#f2d27c'], [1, '#7a5a1a']]));
    s.add(
      `<circle cx="640" cy="300" r="92" fill="${rim}" stroke="#000" stroke-width="3"/>`,
      `<circle cx="640" cy="300" r="76" fill="#efe6cc"/>`,
    );
    for (let i = 0; i < 12; i++) {
      const a = (Math.PI * i) / 6;
      s.add(`<line x1="${640 + 62 * Math.cos(a)}" y1="${300 + 62 * Math.sin(a)}" x2="${640 + 70 * Math.cos(a)}" y2="${300 + 70 * Math.sin(a)}" stroke="#3a2a10" stroke-width="4"/>`);
    }
    s.add(`<path d="M640 300 L640 245 M640 300 L680 320" stroke="#1a1208" stroke-width="6" stroke-linecap="round"/>`);
    const lens = s.grad(radial([[0, '#bff4ff', 0.8], [0.6, '#2a6a7a'], [1, '#0a1a20']], 0.35, 0.35, 0.7));
    s.shadow(470, 540, 110, 14);
    s.add(
      `<path d="M380 505 Q470 470 560 505" stroke="#5a3a1e" stroke-width="12" fill="none"/>`,
      `<circle cx="420" cy="515" r="38" fill="${lens}" stroke="#b08a3c" stroke-width="9"/>`,
      `<circle cx="520" cy="515" r="38" fill="${lens}" stroke="#b08a3c" stroke-width="9"/>`,
      `<rect x="455" y="508" width="30" height="10" fill="#b08a3c"/>`,
    );
    const barrel = s.grad(linear([[0, '#8a8e96'], [0.35, '#3a3c42'], [1, '#0e0f12']]));
    s.shadow(760, 545, 110, 14);
    s.add(
      `<rect x="680" y="430" width="190" height="52" rx="22" fill="${barrel}" transform="rotate(-14 775 456)"/>`,
      `<ellipse cx="868" cy="432" rx="12" ry="27" fill="#0a0a0c" transform="rotate(-14 775 456)"/>`,
      `<circle cx="720" cy="520" r="34" fill="#5a3a1e" stroke="#2a1a0a" stroke-width="6"/><circle cx="720" cy="520" r="8" fill="#b08a3c"/>`,
      `<circle cx="820" cy="520" r="30" fill="#5a3a1e" stroke="#2a1a0a" stroke-width="6"/><circle cx="820" cy="520" r="7" fill="#b08a3c"/>`,
    );
    return s;
  },
  'first-aid'() {
    const s = new Scene().room('#1c1813', '#090806', '#4a3523', '#150e08', 410);
    s.glow(760, 300, 250, '#ffc870', 0.35);
    const kit = s.grad(linear([[0, '#6a4a2a'], [1, '#2e1e10']]));
    s.shadow(330, 540, 190, 20, 0.55);
    s.add(
      `<rect x="160" y="330" width="340" height="200" rx="12" fill="${kit}" stroke="#1a0f06" stroke-width="4"/>`,
      `<rect x="160" y="370" width="340" height="10" fill="#1a0f06" opacity=".5"/>`,
      `<path d="M290 300 h80 v30 h-14 v-16 h-52 v16 h-14 z" fill="#3a2616"/>`,
      `<rect x="300" y="410" width="60" height="100" fill="#d0281e"/><rect x="280" y="430" width="100" height="60" fill="#d0281e"/>`,
      `<rect x="300" y="410" width="60" height="100" fill="none" stroke="#7a100a" stroke-width="3"/>`,
    );
    const roll = (x, y, r, w) => {
      const cloth = s.grad(linear([[0, '#f6f0e0'], [1, '#b8ac90']]));
      s.shadow(x, y + r + 4, w * 0.6, 8);
      s.add(
        `<rect x="${x - w / 2}" y="${y - r}" width="${w}" height="${2 * r}" fill="${cloth}"/>`,
        `<ellipse cx="${x + w / 2}" cy="${y}" rx="${r * 0.45}" ry="${r}" fill="#efe6d0" stroke="#b8ac90" stroke-width="2"/>`,
        `<ellipse cx="${x + w / 2}" cy="${y}" rx="${r * 0.15}" ry="${r * 0.35}" fill="#a89a7a"/>`,
      );
    };
    roll(120, 520, 34, 90);
    roll(560, 530, 28, 80);
    roll(600, 480, 24, 70);
    s.add(`<path d="M640 540 q60 -10 120 20 q40 20 100 10" stroke="#efe6d0" stroke-width="18" fill="none" opacity=".9"/>`);
    const brass = s.grad(linear([[0, '#f2cf7a'], [1, '#6a4a12']], 1, 0));
    s.shadow(760, 470, 70, 12);
    s.add(
      `<rect x="705" y="300" width="110" height="16" fill="${brass}"/><rect x="715" y="440" width="90" height="26" fill="${brass}"/>`,
      `<path d="M740 280 q20 -30 40 0" stroke="${brass}" stroke-width="7" fill="none"/>`,
      `<rect x="720" y="316" width="80" height="124" fill="#ffcf6a" opacity=".55"/>`,
    );
    s.glow(760, 380, 120, '#ffd27a', 0.8);
    s.add(`<path d="M760 350 q14 22 0 40 q-14 -18 0 -40z" fill="#fff4c8"/>`);
    s.add(`<rect x="718" y="316" width="6" height="124" fill="${brass}"/><rect x="796" y="316" width="6" height="124" fill="${brass}"/>`);
    const bowl = s.grad(linear([[0, '#8a5a30'], [1, '#3a2210']]));
    s.shadow(500, 330, 80, 10);
    s.add(
      `<path d="M420 260 Q500 330 580 260 Z" fill="${bowl}"/>`,
      `<ellipse cx="500" cy="260" rx="80" ry="14" fill="#2e1e10"/>`,
      `<path d="M450 258 q10 -30 25 -8 q8 -28 25 -4 q10 -26 25 -2 q12 -22 22 8" fill="#4f7a2e"/>`,
    );
    return s;
  },
  fishing() {
    const s = new Scene();
    s.add(`<rect width="${W}" height="330" fill="${s.grad(linear([[0, '#7fb2d9'], [0.7, '#d9e6ea'], [1, '#f2e6c8']]))}"/>`);
    s.add(`<path d="M0 300 Q120 230 260 280 Q380 220 520 285 Q650 240 780 280 Q850 260 900 275 V330 H0 Z" fill="#5b7a6a"/>`);
    s.add(`<path d="M0 315 Q200 280 420 310 Q640 285 900 305 V330 H0 Z" fill="#3f5e4c"/>`);
    s.add(`<rect y="330" width="${W}" height="270" fill="${s.grad(linear([[0, '#9cc4d6'], [1, '#2e5a70']]))}"/>`);
    for (let i = 0; i < 16; i++) s.add(`<path d="M${(i * 137) % 900} ${350 + ((i * 29) % 230)} h${40 + (i % 4) * 20}" stroke="#fff" stroke-opacity=".35" stroke-width="2"/>`);
    s.add(`<path d="M0 335 Q200 325 420 338 Q640 326 900 336" stroke="#3f5e4c" stroke-opacity=".4" stroke-width="6" fill="none"/>`);
    const plank = s.grad(linear([[0, '#a77a4a'], [1, '#5a3c20']]));
    s.add(`<path d="M180 600 L380 380 H620 L760 600 Z" fill="${plank}"/>`);
    for (let y = 400; y < 600; y += 26 + (y - 380) / 8) {
      const t = (y - 380) / 220;
      s.add(`<line x1="${380 - 200 * t}" y1="${y}" x2="${620 + 140 * t}" y2="${y}" stroke="#3a2410" stroke-width="${2 + t * 3}"/>`);
    }
    s.add(`<rect x="362" y="370" width="18" height="120" fill="#4a3018"/><rect x="618" y="370" width="18" height="120" fill="#4a3018"/>`);
    s.add(
      `<line x1="330" y1="560" x2="700" y2="170" stroke="#3a2410" stroke-width="7" stroke-linecap="round"/>`,
      `<path d="M700 170 Q760 250 790 420" stroke="#fff" stroke-opacity=".7" stroke-width="1.5" fill="none"/>`,
      `<circle cx="420" cy="470" r="14" fill="#b0b0b0" stroke="#333" stroke-width="3"/>`,
      `<circle cx="790" cy="425" r="6" fill="#d0281e"/>`,
    );
    s.bucket(560, 560, 100, 90, '#7a5a3a', `<ellipse cx="560" cy="474" rx="44" ry="8" fill="#2e5a70"/>`);
    const straw = s.grad(radial([[0, '#f2d68a'], [1, '#a07a32']], 0.4, 0.4, 0.7));
    s.shadow(300, 470, 80, 10, 0.3);
    s.add(`<ellipse cx="300" cy="460" rx="84" ry="22" fill="${straw}"/><path d="M255 458 Q260 410 300 408 Q340 410 345 458 Z" fill="${straw}"/><rect x="256" y="440" width="88" height="10" fill="#7a3a1a"/>`);
    return s;
  },
  herbalism() {
    const s = new Scene();
    s.add(`<rect width="${W}" height="${H}" fill="${s.grad(linear([[0, '#8fb26a'], [0.5, '#3f6a2e'], [1, '#1e2e14']]))}"/>`);
    for (let i = 0; i < 9; i++) s.add(`<rect x="${40 + i * 105}" y="0" width="${26 + (i % 3) * 10}" height="330" fill="#3a2a1a" opacity="${0.35 + (i % 3) * 0.15}"/>`);
    s.glow(600, 60, 420, '#fff6c0', 0.45);
    for (let i = 0; i < 60; i++) {
      const x = (i * 97) % 900;
      const y = 300 + ((i * 53) % 300);
      const h = 50 + (i % 5) * 20;
      s.add(`<path d="M${x} ${y} q${-14 + (i % 3) * 14} ${-h / 2} ${(i % 2 ? 18 : -18)} ${-h}" stroke="${['#2f6a1e', '#4f8a2a', '#6aa03a', '#245a18'][i % 4]}" stroke-width="${5 + (i % 3) * 2}" fill="none" stroke-linecap="round"/>`);
    }
    const wicker = s.grad(linear([[0, '#c8954e'], [1, '#6a4420']]));
    s.shadow(450, 560, 210, 22, 0.5);
    s.add(`<path d="M260 420 H640 L600 560 H300 Z" fill="${wicker}" stroke="#4a2e12" stroke-width="3"/>`);
    for (let y = 432; y < 560; y += 16) s.add(`<line x1="${262 + (y - 420) * 0.28}" y1="${y}" x2="${638 - (y - 420) * 0.28}" y2="${y}" stroke="#6a4420" stroke-width="4" opacity=".6"/>`);
    for (let x = 290; x < 620; x += 28) s.add(`<line x1="${x}" y1="422" x2="${x + (450 - x) * 0.1}" y2="558" stroke="#4a2e12" stroke-width="3" opacity=".5"/>`);
    s.add(`<path d="M270 420 Q450 250 630 420" stroke="#8a5a2a" stroke-width="14" fill="none"/>`);
    const flower = (x, y, r, c) => {
      for (let k = 0; k < 6; k++) {
        const a = (Math.PI * k) / 3;
        s.add(`<ellipse cx="${x + r * Math.cos(a)}" cy="${y + r * Math.sin(a)}" rx="${r * 0.8}" ry="${r * 0.45}" fill="${c}" transform="rotate(${(k * 60) % 360} ${x + r * Math.cos(a)} ${y + r * Math.sin(a)})"/>`);
      }
      s.add(`<circle cx="${x}" cy="${y}" r="${r * 0.55}" fill="#ffd84a"/>`);
    };
    [[320, 405, 16, '#f2f2f2'], [370, 390, 18, '#d45aa0'], [420, 400, 15, '#7a5aff'], [470, 385, 19, '#ff8a3a'], [520, 400, 16, '#f2f2f2'], [575, 408, 15, '#ff4a5a'], [400, 370, 13, '#ffd84a'], [500, 365, 14, '#5ab0ff']].forEach(
      ([x, y, r, c]) => flower(x, y, r, c),
    );
    [[120, 520, 14, '#ff6a8a'], [780, 500, 16, '#f2f2f2'], [700, 560, 12, '#7a5aff'], [60, 420, 12, '#ffd84a'], [840, 410, 13, '#ff8a3a']].forEach(([x, y, r, c]) =>
      flower(x, y, r, c),
    );
    return s;
  },
  leatherworking() {
    const s = new Scene().room('#1e1610', '#0a0705', '#6a4a2a', '#22160c', 360);
    s.glow(200, 120, 320, '#ffc070', 0.3);
    const hide = (d, c1, c2) => s.add(`<path d="${d}" fill="${s.grad(radial([[0, c1], [1, c2]], 0.45, 0.45, 0.7))}" stroke="#2a170a" stroke-width="3"/>`);
    s.shadow(330, 500, 250, 30, 0.4);
    hide('M110 420 Q150 370 230 385 Q300 360 380 380 Q470 370 520 420 Q560 470 510 520 Q430 560 330 545 Q220 565 150 530 Q90 480 110 420 Z', '#b07a44', '#5a3418');
    hide('M300 400 Q350 380 420 395 Q500 385 560 410 Q600 450 570 490 Q500 520 420 505 Q340 520 300 490 Q270 440 300 400 Z', '#8a5226', '#3e200c');
    s.add(`<path d="M140 470 q160 20 360 -10" stroke="#f2d6a0" stroke-opacity=".4" stroke-width="2" stroke-dasharray="8 7" fill="none"/>`);
    const ruler = s.grad(linear([[0, '#d9b074'], [1, '#8a6234']]));
    s.add(`<g transform="rotate(-6 700 470)"><rect x="560" y="455" width="300" height="34" fill="${ruler}" stroke="#3a2410" stroke-width="2"/>`);
    for (let i = 0; i < 30; i++) s.add(`<line x1="${570 + i * 10}" y1="455" x2="${570 + i * 10}" y2="${455 + (i % 5 === 0 ? 16 : 9)}" stroke="#3a2410" stroke-width="2"/>`);
    s.add(`</g>`);
    s.shadow(690, 550, 80, 8);
    s.add(
      `<path d="M600 545 q40 -14 80 0 q-40 14 -80 0z" fill="#5a3a1e" stroke="#2a170a" stroke-width="2"/>`,
      `<path d="M680 545 L800 532" stroke="#c9ccd2" stroke-width="5" stroke-linecap="round"/>`,
    );
    s.add(`<path d="M700 120 v160" stroke="#2a170a" stroke-width="5"/><path d="M640 120 h120" stroke="#3a2410" stroke-width="10"/>`);
    hide('M650 280 Q700 250 750 280 L760 340 Q700 360 640 340 Z', '#9a6a3a', '#4a2a12');
    return s;
  },
  mining() {
    const s = new Scene().room('#16120e', '#060504', '#2a2018', '#0b0806', 430);
    s.add(`<path d="M200 430 V150 Q450 20 700 150 V430 Z" fill="#050403"/>`);
    const beam = s.grad(linear([[0, '#7a5230'], [1, '#3a2414']], 1, 0));
    s.add(
      `<rect x="180" y="120" width="44" height="320" fill="${beam}"/><rect x="676" y="120" width="44" height="320" fill="${beam}"/>`,
      `<rect x="160" y="100" width="580" height="46" fill="${beam}"/>`,
    );
    for (let i = 0; i < 30; i++) s.add(`<circle cx="${(i * 83) % 900}" cy="${(i * 47) % 420}" r="${18 + (i % 5) * 10}" fill="#2e2620" opacity=".5"/>`);
    s.add(`<path d="M360 430 L430 300 H470 L540 430 Z" fill="#1a1510" opacity=".8"/>`);
    s.glow(620, 470, 200, '#ffb84a', 0.5);
    const rock = s.grad(radial([[0, '#8a8078'], [1, '#2e2822']], 0.4, 0.35, 0.7));
    s.shadow(330, 555, 120, 16);
    s.add(`<path d="M220 550 L250 470 L320 440 L400 460 L440 520 L420 560 H230 Z" fill="${rock}" stroke="#1a1510" stroke-width="3"/>`);
    s.add(`<path d="M300 470 l20 30 l30 -10 M360 470 l10 40" stroke="#d9a84a" stroke-width="4" opacity=".8"/>`);
    s.add(
      `<line x1="120" y1="580" x2="330" y2="360" stroke="#6a4424" stroke-width="14" stroke-linecap="round"/>`,
      `<path d="M250 330 Q320 320 400 400 Q340 360 300 370 Q270 350 250 330 Z" fill="#8d9096" stroke="#2a2a2e" stroke-width="3"/>`,
    );
    const nuggets = [];
    for (let i = 0; i < 26; i++) {
      const x = 580 + ((i * 29) % 90);
      const y = 462 + ((i * 17) % 30) - (i % 3) * 8;
      nuggets.push(`<circle cx="${x}" cy="${y}" r="${9 + (i % 4) * 3}" fill="${['#ffe27a', '#f2b43a', '#ffcf4a', '#c98a1a'][i % 4]}" stroke="#6a4a10" stroke-width="1.5"/>`);
    }
    s.bucket(625, 570, 150, 100, '#6a4a2a', nuggets.join(''));
    s.glow(625, 460, 90, '#ffe08a', 0.6);
    return s;
  },
  skinning() {
    const s = new Scene();
    s.add(`<rect width="${W}" height="${H}" fill="${s.grad(linear([[0, '#0a0c14'], [0.6, '#141210'], [1, '#1e140c']]))}"/>`);
    for (let i = 0; i < 40; i++) s.add(`<circle cx="${(i * 131) % 900}" cy="${(i * 37) % 200}" r="${1 + (i % 3) * 0.6}" fill="#fff" opacity=".6"/>`);
    s.add(`<path d="M0 360 Q200 320 420 350 Q650 310 900 350 V600 H0 Z" fill="#1a140e"/>`);
    s.glow(300, 470, 300, '#ff8a2a', 0.55);
    s.add(
      `<path d="M220 520 L380 480 M230 480 L370 525 M250 500 L360 500" stroke="#4a2e18" stroke-width="18" stroke-linecap="round"/>`,
      `<path d="M260 500 Q270 420 300 390 Q310 440 330 410 Q350 460 340 500 Z" fill="#ff9a2a"/>`,
      `<path d="M280 500 Q290 450 305 425 Q312 460 325 445 Q332 480 322 500 Z" fill="#ffe08a"/>`,
    );
    for (let i = 0; i < 12; i++) s.add(`<circle cx="${270 + ((i * 23) % 70)}" cy="${360 - ((i * 41) % 140)}" r="2" fill="#ffcf6a" opacity=".8"/>`);
    const pole = '#5a3a20';
    s.add(
      `<line x1="540" y1="560" x2="580" y2="150" stroke="${pole}" stroke-width="14"/><line x1="820" y1="560" x2="780" y2="150" stroke="${pole}" stroke-width="14"/>`,
      `<line x1="560" y1="170" x2="800" y2="170" stroke="${pole}" stroke-width="12"/><line x1="556" y1="470" x2="806" y2="470" stroke="${pole}" stroke-width="12"/>`,
    );
    s.add(`<path d="M600 190 Q640 175 680 195 Q720 172 760 192 Q790 260 770 330 Q795 400 760 450 Q720 470 680 452 Q640 472 600 450 Q570 400 590 330 Q570 260 600 190 Z" fill="${s.grad(radial([[0, '#b8844e'], [1, '#4a2a12']], 0.5, 0.45, 0.7))}" stroke="#2a170a" stroke-width="3"/>`);
    for (let k = 0; k < 8; k++) s.add(`<line x1="${k < 4 ? 570 : 790}" y1="${190 + (k % 4) * 85}" x2="${k < 4 ? 595 : 770}" y2="${195 + (k % 4) * 85}" stroke="#c8b08a" stroke-width="2"/>`);
    s.bucket(120, 580, 110, 90, '#5a3a22');
    s.shadow(450, 560, 70, 8);
    s.add(`<path d="M400 555 L470 545 Q500 540 510 548 Q490 560 470 558 Z" fill="#c9ccd2" stroke="#555" stroke-width="1.5"/><rect x="350" y="549" width="55" height="14" rx="5" fill="#4a2e18"/>`);
    return s;
  },
  tailoring() {
    const s = new Scene().room('#1e1812', '#0a0806', '#4a3424', '#150e08', 420);
    s.glow(720, 140, 320, '#ffcc80', 0.3);
    const bolt = (x, y, w, h, c) => {
      const cloth = s.grad(linear([[0, c], [1, '#000', 0.85]]));
      s.add(
        `<rect x="${x}" y="${y}" width="${w}" height="${h}" fill="${cloth}"/>`,
        `<ellipse cx="${x + w}" cy="${y + h / 2}" rx="${h * 0.22}" ry="${h / 2}" fill="${c}" stroke="#000" stroke-opacity=".4" stroke-width="2"/>`,
        `<ellipse cx="${x + w}" cy="${y + h / 2}" rx="${h * 0.07}" ry="${h * 0.16}" fill="#2a1a0a"/>`,
      );
    };
    s.shadow(220, 430, 190, 16);
    bolt(60, 340, 300, 80, '#8a1e2e');
    bolt(80, 260, 280, 80, '#1e4a8a');
    bolt(100, 180, 250, 80, '#3a6a2a');
    const spool = (x, base, c) => {
      s.shadow(x, base + 3, 30, 6);
      s.add(
        `<rect x="${x - 26}" y="${base - 12}" width="52" height="12" fill="#a07a4a"/>`,
        `<rect x="${x - 20}" y="${base - 68}" width="40" height="56" fill="${s.grad(linear([[0, c], [1, '#000', 0.7]], 1, 0))}"/>`,
        `<rect x="${x - 26}" y="${base - 80}" width="52" height="12" fill="#a07a4a"/>`,
      );
    };
    spool(420, 520, '#d9b43a');
    spool(490, 540, '#c0392b');
    spool(560, 515, '#5aa0d9');
    s.add(
      `<path d="M140 540 q60 -20 120 -40" stroke="#c9ccd2" stroke-width="8" stroke-linecap="round"/>`,
      `<path d="M140 500 q60 20 120 0" stroke="#c9ccd2" stroke-width="8" stroke-linecap="round"/>`,
      `<circle cx="120" cy="545" r="16" fill="none" stroke="#b08a3c" stroke-width="7"/><circle cx="120" cy="496" r="16" fill="none" stroke="#b08a3c" stroke-width="7"/>`,
    );
    const wood = '#7a5230';
    s.add(
      `<circle cx="720" cy="290" r="130" fill="none" stroke="${wood}" stroke-width="14"/>`,
      `<circle cx="720" cy="290" r="18" fill="${wood}"/>`,
    );
    for (let i = 0; i < 12; i++) {
      const a = (Math.PI * i) / 6;
      s.add(`<line x1="720" y1="290" x2="${720 + 126 * Math.cos(a)}" y2="${290 + 126 * Math.sin(a)}" stroke="${wood}" stroke-width="6"/>`);
    }
    s.add(
      `<path d="M640 560 L700 300 M800 560 L740 300" stroke="${wood}" stroke-width="14" stroke-linecap="round"/>`,
      `<rect x="600" y="520" width="260" height="22" fill="${wood}"/>`,
      `<path d="M720 290 Q600 250 540 420" stroke="#efe2c0" stroke-width="2" fill="none" opacity=".6"/>`,
    );
    return s;
  },
};

// The brand medallion: a gold coin on a ring, a laurel of dots around a raised T.
function medallion() {
  const s = new Scene();
  const gold = s.grad(radial([[0, '#fff4c0'], [0.35, '#f2c14e'], [0.8, '#a8761c'], [1, '#5a3a08']], 0.38, 0.32, 0.75));
  const rim = s.grad(linear([[0, '#f6d67c'], [1, '#6a4a0c']]));
  const face = s.grad(radial([[0, '#f6d67c'], [0.7, '#c8962c'], [1, '#7a5210']], 0.4, 0.35, 0.8));
  const dots = [];
  for (let i = 0; i < 28; i++) {
    const a = (Math.PI * 2 * i) / 28;
    dots.push(`<circle cx="${37 + 28.5 * Math.cos(a)}" cy="${44 + 28.5 * Math.sin(a)}" r="1.3" fill="#6a4a0c"/>`);
  }
  return `<svg xmlns="http://www.w3.org/2000/svg" width="74" height="80" viewBox="0 0 74 80">
<defs>${s.defs.join('')}</defs>
<path d="M31 9 Q37 1 43 9" stroke="${rim}" stroke-width="4" fill="none"/>
<circle cx="37" cy="44" r="35" fill="${gold}" stroke="#4a3006" stroke-width="1.5"/>
<circle cx="37" cy="44" r="31" fill="none" stroke="${rim}" stroke-width="2.5"/>
${dots.join('')}
<circle cx="37" cy="44" r="24" fill="${face}" stroke="#6a4a0c" stroke-width="1"/>
<path d="M25 32 H49 V38 H40.5 V60 H33.5 V38 H25 Z" fill="#5a3a08" opacity=".55" transform="translate(1.2 1.2)"/>
<path d="M25 32 H49 V38 H40.5 V60 H33.5 V38 H25 Z" fill="#fbe7a2" stroke="#8a5e10" stroke-width="1"/>
<ellipse cx="28" cy="24" rx="10" ry="5" fill="#fff" opacity=".28" transform="rotate(-30 28 24)"/>
</svg>`;
}

// ---- rendering ----------------------------------------------------------------------------------------------

async function render(page, svg, width, height, type, quality) {
  return page.evaluate(
    async ({ svg, width, height, type, quality }) => {
      const image = new Image();
      image.src = `data:image/svg+xml;base64,${btoa(unescape(encodeURIComponent(svg)))}`;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      canvas.getContext('2d').drawImage(image, 0, 0, width, height);
      return canvas.toDataURL(type, quality).split(',')[1];
    },
    { svg, width, height, type, quality },
  );
}

const wanted = process.argv.slice(2);
const pick = (name) => wanted.length === 0 || wanted.includes(name);
const profile = mkdtempSync(join(tmpdir(), 'draw-pictures-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking'],
});
try {
  const page = await context.newPage();
  await page.setContent('<!doctype html><title>draw</title>');
  if (pick('medallion')) {
    const png = await render(page, medallion(), 74, 80, 'image/png');
    writeFileSync(join(out_dir, 'medallion.png'), Buffer.from(png, 'base64'));
    console.log('medallion.png');
  }
  for (const [name, draw] of Object.entries(scenes)) {
    if (!pick(name)) continue;
    const webp = await render(page, draw().svg(), W, H, 'image/webp', 0.8);
    writeFileSync(join(out_dir, `${name}.webp`), Buffer.from(webp, 'base64'));
    console.log(`${name}.webp`);
  }
} finally {
  await context.close();
  rmSync(profile, { recursive: true, force: true });
}

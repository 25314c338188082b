// The class tables: every word of a record maps to the exact class text its element bears.
import type { ChoiceState, CoinUnit, Pays, Profession, Quality, Tone } from '../records/shared';
import type { LineTone, Side, Slot } from '../records/item';

export const tone_class: Record<Tone, string> = {
  plain: 'tone-plain',
  quiet: 'tone-quiet',
  gold: 'tone-gold',
  up: 'tone-up',
  down: 'tone-down',
  caution: 'tone-caution',
};

export const cell_class: Record<Tone, string> = {
  plain: 'cell',
  quiet: 'cell tone-quiet',
  gold: 'cell cell-profit',
  up: 'cell tone-up',
  down: 'cell tone-down',
  caution: 'cell tone-caution',
};

export const tile_class: Record<Tone, string> = {
  plain: 'tile',
  quiet: 'tile',
  gold: 'tile tile-gold',
  up: 'tile',
  down: 'tile',
  caution: 'tile',
};

export const segment_class: Record<ChoiceState, string> = {
  current: 'segment segment-current',
  other: 'segment',
};

// A sortable heading's button; the style sheet marks the current one.
export const sort_class: Record<ChoiceState, string> = {
  current: 'sort sort-current',
  other: 'sort',
};

export const quality_class: Record<Quality, string> = {
  poor: 'quality-poor',
  common: 'quality-common',
  uncommon: 'quality-uncommon',
  rare: 'quality-rare',
  epic: 'quality-epic',
  legendary: 'quality-legendary',
  unknown: 'quality-unknown',
};

export const tooltip_line_class: Record<LineTone, string> = {
  plain: 'tooltip-line',
  flavor: 'tooltip-line tooltip-flavor',
  poor: 'tooltip-line quality-poor',
  common: 'tooltip-line quality-common',
  uncommon: 'tooltip-line quality-uncommon',
  rare: 'tooltip-line quality-rare',
  epic: 'tooltip-line quality-epic',
  legendary: 'tooltip-line quality-legendary',
};

export const coin_class: Record<CoinUnit, string> = {
  gold: 'coin coin-gold',
  silver: 'coin coin-silver',
  copper: 'coin coin-copper',
};

export const slot_class: Record<Slot, string> = {
  one: 'slot-one',
  two: 'slot-two',
  three: 'slot-three',
  four: 'slot-four',
};

export const hover_column_class: Record<Side, string> = {
  right: 'hover-col',
  left: 'hover-col tip-left',
};

export const art_class: Record<Profession, string> = {
  alchemy: 'art-alchemy',
  blacksmithing: 'art-blacksmithing',
  cooking: 'art-cooking',
  enchanting: 'art-enchanting',
  engineering: 'art-engineering',
  first_aid: 'art-first-aid',
  fishing: 'art-fishing',
  herbalism: 'art-herbalism',
  leatherworking: 'art-leatherworking',
  mining: 'art-mining',
  skinning: 'art-skinning',
  tailoring: 'art-tailoring',
};

export const pays_class: Record<Pays, string> = {
  yes: 'cat',
  no: 'cat cat-quiet',
};

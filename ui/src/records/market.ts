// The market board and the item list.
import type { ChoiceState, EmptyState, Figure, Money, Quality, StatTile, Tone } from './shared';

export type ItemSort = 'sales' | 'profit' | 'stock' | 'demand' | 'price' | 'name';

export type Column =
  | { kind: 'sortable'; label: string; hint: string; sort: ItemSort; state: ChoiceState }
  | { kind: 'fixed'; label: string; hint: string };

export type ItemLine = {
  key: string;
  name: string;
  quality: Quality;
  price_each: Money;
  usual_each: Money;
  profit_each: Figure;
  per_hour: string;
  regular: string;
  regular_tone: Tone;
  for_sale: string;
  demand: string;
  demand_tone: Tone;
};

export type ItemList = { shown: string; columns: Column[]; rows: ItemLine[] };
export type ItemListAnswer = { kind: 'ready'; list: ItemList } | { kind: 'empty'; empty: EmptyState };

export type FastRow = { key: string; name: string; quality: Quality; per_hour: string; price_each: Money; for_sale: string };
export type FastList = { kind: 'rows'; rows: FastRow[] } | { kind: 'none'; says: string };
export type ScanLine = { when: string; since: string; sold: Figure };
export type MarketBoard = { tiles: StatTile[]; fastest: FastList; scans: ScanLine[] };
export type MarketAnswer = { kind: 'ready'; board: MarketBoard } | { kind: 'empty'; empty: EmptyState };

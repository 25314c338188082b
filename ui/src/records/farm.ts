// The farming and crate boards.
import type { Cell, EmptyState, Fit, Heading, Quality } from './shared';

export type FarmField = 'level' | 'spawns' | 'respawn' | 'per_kill' | 'chance' | 'kills' | 'sold';
export type MobKind = 'any' | 'normal' | 'elite' | 'rare' | 'rare_elite' | 'boss';
export type FarmSortBy =
  | 'mob'
  | 'level'
  | 'zone'
  | 'kind'
  | 'spawns'
  | 'respawn'
  | 'per_kill'
  | 'best_drop'
  | 'chance'
  | 'kills'
  | 'sold'
  | 'kills_for';

export type FarmBound = { field: FarmField; from: string; to: string };
export type FarmSort = { by: FarmSortBy; descending: boolean };
export type FarmFilter = { zone: string; kind: MobKind; mob: string; item: string; bounds: FarmBound[]; sort: FarmSort };
export type FarmKeep = { kind: 'saved' } | { kind: 'asked' } | { kind: 'save' };

export type FarmFilterRow = { field: FarmField; label: string; unit: string; wrong: string };
export type FarmZone = { zone: string; said: string; chosen: boolean };
export type FarmKindChoice = { kind: MobKind; said: string };
export type FarmSortHead = { by: FarmSortBy; descending_first: boolean };
export type FarmDrop = { key: string; name: string; quality: Quality; cells: Cell[] };
export type FarmRow = { npc: string; name: string; cells: Cell[]; drops: FarmDrop[] };

export type FarmTable = {
  mob_heading: string;
  mob_fit: Fit;
  mob_sort: FarmSortHead;
  columns: Heading[];
  sorts: FarmSortHead[];
  drop_heading: Heading;
  drop_columns: Heading[];
  rows: FarmRow[];
};

export type FarmList = { kind: 'rows'; table: FarmTable } | { kind: 'none'; says: string };

export type FarmBoard = {
  title: string;
  says: string;
  filters: FarmFilterRow[];
  zone_heading: string;
  zones: FarmZone[];
  kind_heading: string;
  kinds: FarmKindChoice[];
  mob_heading: string;
  item_heading: string;
  filter: FarmFilter;
  list: FarmList;
};

export type FarmAnswer = { kind: 'ready'; board: FarmBoard } | { kind: 'empty'; empty: EmptyState };

export type CrateSortBy = 'crate' | 'coins' | 'price' | 'fill' | 'fill_cost' | 'net' | 'per_coin' | 'for_sale';
export type CrateSort = { by: CrateSortBy; descending: boolean };
export type CrateSortHead = { by: CrateSortBy; descending_first: boolean };

export type CrateBundle =
  | { kind: 'listed'; key: string; name: string; quality: Quality; cells: Cell[] }
  | { kind: 'unlisted'; name: string; cells: Cell[] };

export type CrateRow = { key: string; name: string; cells: Cell[]; bundles: CrateBundle[] };

export type CrateTable = {
  crate_heading: Heading;
  crate_fit: Fit;
  crate_sort: CrateSortHead;
  columns: Heading[];
  sorts: CrateSortHead[];
  bundle_heading: Heading;
  bundle_columns: Heading[];
  rows: CrateRow[];
};

export type CrateBoard = { title: string; says: string; sort: CrateSort; table: CrateTable };
export type CrateAnswer = { kind: 'ready'; board: CrateBoard } | { kind: 'empty'; empty: EmptyState };

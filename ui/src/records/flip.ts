// The flip board and sending a flip to the game.
import type { ChoiceState, EmptyState, Fit, Heading, Cell, HowSection, Money, Profession, Quality, Tone } from './shared';

export type Within = 'hour' | 'two_hours' | 'four_hours' | 'eight_hours' | 'twelve_hours' | 'day';
export type Tactic =
  | 'quick_flip'
  | 'price_gap'
  | 'vendor_flip'
  | 'disenchant'
  | 'camp_craft'
  | 'cure_hide'
  | 'combine_leather';

export type Show =
  | { kind: 'all' }
  | { kind: 'auction_house' }
  | { kind: 'profession'; profession: Profession }
  | { kind: 'tactic'; tactic: Tactic };

export type WithinAsk = { kind: 'kept' } | { kind: 'set'; within: Within };

export type FlipFilter = 'only_profitable';
export type FlipFilterState = 'on' | 'off';
export type FlipPace = 'any' | 'half' | 'one' | 'two' | 'five' | 'ten';
export type FlipPrice = 'any' | 'one_gold' | 'five_gold' | 'ten_gold' | 'fifty_gold' | 'hundred_gold';
export type FlipStock = 'any' | 'five' | 'ten' | 'twenty_five' | 'fifty' | 'hundred';

export type FiltersAsk =
  | { kind: 'defaults' }
  | { kind: 'set'; on: FlipFilter[]; pace: FlipPace; price: FlipPrice; stock: FlipStock };

export type FlipAsk = { show: Show; within: WithinAsk; filters: FiltersAsk };
export type SendAsk = { flip: string; within: WithinAsk };

export type WithinChoice = { within: Within; label: string; state: ChoiceState };
export type RangeChoice = { label: string; state: ChoiceState; set: FiltersAsk };
export type RangeRow = { label: string; hint: string; choices: RangeChoice[] };

export type Holds =
  | { kind: 'flips'; count: string; best: Money }
  | { kind: 'nothing'; says: string; tone: Tone }
  | { kind: 'soon'; says: string };

export type ShowLine = { show: Show; label: string; holds: Holds; state: ChoiceState };
export type ShowGroup = { line: ShowLine; tactics: ShowLine[] };
export type ShowMenu = { label: string; chosen: string; chosen_holds: string; all: ShowLine; groups: ShowGroup[] };

export type FilterLine = { filter: FlipFilter; label: string; says: string; state: FlipFilterState; set: FiltersAsk };
export type FilterMenu = { label: string; holds: string; lines: FilterLine[] };

export type FilterBar = {
  within_label: string;
  within: WithinChoice[];
  ranges: RangeRow[];
  show: ShowMenu;
  filters: FilterMenu;
};

export type RowSend =
  | { kind: 'ready'; flip: string; says: string }
  | { kind: 'in_game'; flip: string; says: string }
  | { kind: 'refused'; says: string };

export type FlipTableRow = { key: string; name: string; quality: Quality; cells: Cell[]; send: RowSend };
export type FlipTable = {
  item_heading: string;
  item_fit: Fit;
  columns: Heading[];
  send_heading: Heading;
  rows: FlipTableRow[];
};
export type FlipList = { kind: 'rows'; table: FlipTable } | { kind: 'none'; says: string };

export type FlipBoard = { filters: FilterBar; list_title: string; flips: FlipList; how: HowSection[] };
export type FlipAnswer = { kind: 'ready'; board: FlipBoard } | { kind: 'empty'; empty: EmptyState };

export type SentView = { says: string; load: string; code: string };
export type SendAnswer =
  | { kind: 'sent'; sent: SentView }
  | { kind: 'nothing'; says: string }
  | { kind: 'empty'; empty: EmptyState };

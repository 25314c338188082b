// The item page, its market chart and the item tooltip.
import type { EmptyState, Figure, Money, Quality, StatTile, Tone } from './shared';

export type SellTo = 'auction' | 'vendor';

export type TacticDeal = {
  tactic: string;
  buy: string;
  price_each: Money;
  sell_to: SellTo;
  sell_each: Money;
  profit_each: Money;
  profit: Money;
  when: string;
};

export type FlipCall = { kind: 'deals'; deals: TacticDeal[] } | { kind: 'none'; says: string };

export type GivesRow = { chance: string; gives: string; worth: string };

export type DisenchantDeal =
  | { kind: 'buy'; buy: string; price_each: Money; profit_each: Money; profit: Money; chance: string }
  | { kind: 'nothing'; says: string };

export type DisenchantCard = { says: string; rows: GivesRow[]; deal: DisenchantDeal };
export type DisenchantView = { kind: 'hidden' } | { kind: 'card'; card: DisenchantCard };

export type BookRow = { price_each: Money; for_sale: string; share: string };
export type BookView = { kind: 'rows'; rows: BookRow[]; more: string } | { kind: 'none'; says: string };

export type Slot = 'one' | 'two' | 'three' | 'four';
export type Side = 'right' | 'left';

export type Verdict = { says: string; tone: Tone };
export type Dot = { left: string; top: string };
export type LineSeries = { name: string; slot: Slot; points: string; dots: Dot[] };
export type Bar = { slot: Slot; left: string; width: string; top: string; height: string };
export type Tick = { at: number; place: string; label: string };
export type EndLabel = { top: string; text: string };
export type LegendKey = { name: string; slot: Slot };
export type PanelMarks = { kind: 'lines'; series: LineSeries[] } | { kind: 'bars'; bars: Bar[] };

export type Panel = {
  title: string;
  legend: LegendKey[];
  y_ticks: Tick[];
  end_labels: EndLabel[];
  marks: PanelMarks;
};

export type TipLine = { name: string; slot: Slot; value: Figure };
export type HoverColumn = { left: string; width: string; line: string; heading: string; side: Side; lines: TipLine[] };

export type TableRow = { cells: Figure[] };
export type DataTable = { head: string[]; rows: TableRow[] };

export type MarketChart = {
  title: string;
  verdict: Verdict;
  panels: Panel[];
  x_ticks: Tick[];
  columns: HoverColumn[];
  table: DataTable;
};

export type MarketChartView = { kind: 'drawn'; chart: MarketChart } | { kind: 'waiting'; title: string; says: string };

export type ItemPage = {
  key: string;
  name: string;
  quality: Quality;
  category: string;
  tiles: StatTile[];
  flip: FlipCall;
  disenchant: DisenchantView;
  market: MarketChartView;
  book: BookView;
};

export type ItemAnswer = { kind: 'ready'; page: ItemPage } | { kind: 'unknown'; empty: EmptyState };

export type LineTone = 'plain' | 'flavor' | 'poor' | 'common' | 'uncommon' | 'rare' | 'epic' | 'legendary';

export type TooltipLine =
  | { kind: 'text'; left: string; right: string; tone: LineTone }
  | { kind: 'money'; label: string; money: Money };

export type Tooltip = { name: string; quality: Quality; lines: TooltipLine[]; source: string };
export type TooltipAnswer = { kind: 'shown'; tooltip: Tooltip } | { kind: 'missing'; says: string };

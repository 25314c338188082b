// The shuffle boards: the board of professions, one profession's page and a card's batches.
import type { ChoiceState, EmptyState, Figure, HowSection, Pays, Profession, Quality, Tone } from './shared';

export type ProfessionSort = 'most_each' | 'fewest_steps';

export type TopRow = {
  key: string;
  profession: Profession;
  name: string;
  quality: Quality;
  needs: string[];
  recipe_from: string;
  recipe_tone: Tone;
  recipe_price: Figure;
  materials: Figure;
  keep: Figure;
  profit: Figure;
  sold: string;
};

export type TopShuffles = { title: string; headings: string[]; rows: TopRow[]; none: string };
export type ProfessionCard = { profession: Profession; name: string; holds: string; pays: Pays };
export type ShuffleBoard = { title: string; says: string; top: TopShuffles; cards: ProfessionCard[] };
export type ShuffleAnswer = { kind: 'ready'; board: ShuffleBoard } | { kind: 'empty'; empty: EmptyState };

export type Take = { label: string; figure: Figure; tone: Tone };
export type Note = { tone: Tone; says: string };

export type ReceiptLine =
  | {
      kind: 'row';
      step: string;
      count: string;
      name: string;
      quality: Quality;
      at: string;
      tone: Tone;
      each: Figure;
      total: Figure;
    }
  | { kind: 'sum'; label: string; total: Figure; tone: Tone };

export type Batch = { crafts: string; receipt: ReceiptLine[] };
export type BatchesMore = 'ask' | 'end';

// Only the drawn fields are typed; the card's other fields travel along unread.
export type ShuffleCard = {
  key: string;
  name: string;
  quality: Quality;
  needs: string[];
  facts: Take[];
  receipt: ReceiptLine[];
  batches: Batch[];
  batches_end: string;
  batches_more: BatchesMore;
  tags: Note[];
};

export type ShuffleList = { kind: 'cards'; cards: ShuffleCard[] } | { kind: 'none'; says: string };
export type SortChoice = { sort: ProfessionSort; label: string; state: ChoiceState };

export type ProfessionPage = {
  profession: Profession;
  name: string;
  back: string;
  says: string;
  sort_label: string;
  sorts: SortChoice[];
  shuffles: ShuffleList;
  how: HowSection[];
};

export type ProfessionAnswer = { kind: 'ready'; page: ProfessionPage } | { kind: 'empty'; empty: EmptyState };

export type BatchAnswer =
  | { kind: 'ready'; batch: Batch }
  | { kind: 'short'; says: string }
  | { kind: 'gone'; says: string }
  | { kind: 'empty'; empty: EmptyState };

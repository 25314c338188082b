// The writ and turn-in boards.
import type { Cell, ChoiceState, EmptyState, Heading, Quality } from './shared';

export type WritKeep = 'cheapest_quarter' | 'cheaper_half' | 'every';
export type WritDetour = 'every' | 'twenty_five' | 'fifty' | 'hundred';
export type WritAsk = { keep: WritKeep; detour: WritDetour };

export type WritKeepChoice = { keep: WritKeep; label: string; state: ChoiceState };
export type WritDetourChoice = { detour: WritDetour; label: string; state: ChoiceState };
export type WritStop = { place: string; cells: Cell[] };
export type WritRoute = { heading: Heading; columns: Heading[]; stops: WritStop[] };
export type WritRow = { key: string; name: string; copy: string; cells: Cell[] };
export type WritTable = { writ_heading: Heading; columns: Heading[]; rows: WritRow[] };

export type WritBoard = {
  title: string;
  says: string;
  send_label: string;
  send_hint: string;
  keep_label: string;
  keeps: WritKeepChoice[];
  detour_label: string;
  detours: WritDetourChoice[];
  route: WritRoute;
  table: WritTable;
};

export type WritAnswer = { kind: 'ready'; board: WritBoard } | { kind: 'empty'; empty: EmptyState };
export type WritSendAnswer =
  | { kind: 'sent'; says: string; load: string }
  | { kind: 'nothing'; says: string }
  | { kind: 'empty'; empty: EmptyState };

export type TurnInSort = 'most_traded' | 'cheapest' | 'level';
export type TurnInShow = 'listed' | 'repeatable' | 'every';
export type TurnInAsk = { sort: TurnInSort; show: TurnInShow };

export type TurnInSortChoice = { sort: TurnInSort; label: string; state: ChoiceState };
export type TurnInShowChoice = { show: TurnInShow; label: string; state: ChoiceState };
export type TurnInRow = { quest: string; key: string; name: string; cells: Cell[] };
export type TurnInTable = { quest_heading: Heading; columns: Heading[]; rows: TurnInRow[] };

export type TurnInBoard = {
  title: string;
  says: string;
  sort_label: string;
  sorts: TurnInSortChoice[];
  show_label: string;
  shows: TurnInShowChoice[];
  table: TurnInTable;
};

export type TurnInAnswer = { kind: 'ready'; board: TurnInBoard } | { kind: 'empty'; empty: EmptyState };

export type TurnInSourceRow = { key: string; item: string; quality: Quality; cells: Cell[] };
export type TurnInSources = { says: string; item_heading: Heading; columns: Heading[]; rows: TurnInSourceRow[] };
export type TurnInSourcesAnswer = { kind: 'ready'; sources: TurnInSources } | { kind: 'gone'; says: string };

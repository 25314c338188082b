// One wrapper per program command: each builds the command's argument object and asks it.
import type { AccessAnswer } from '../records/gate';
import type { BrokeLevel, Standing } from '../records/frame';
import type { FiltersAsk, FlipAnswer, SendAnswer, Show, WithinAsk } from '../records/flip';
import type { ItemAnswer, TooltipAnswer } from '../records/item';
import type { ItemListAnswer, ItemSort, MarketAnswer } from '../records/market';
import type { BatchAnswer, ProfessionAnswer, ProfessionSort, ShuffleAnswer } from '../records/shuffle';
import type { CrateAnswer, CrateSort, FarmAnswer, FarmFilter, FarmKeep } from '../records/farm';
import type {
  TurnInAnswer,
  TurnInShow,
  TurnInSort,
  TurnInSourcesAnswer,
  WritAnswer,
  WritDetour,
  WritKeep,
  WritSendAnswer,
} from '../records/writ';
import type { Profession } from '../records/shared';
import { ask_command, type Heard } from './ask';
import { invoke } from './shell';

const ask = <T>(command: string, args: object = {}): Promise<Heard<T>> => ask_command<T>(invoke(command, args));

export const gate = () => ask<AccessAnswer>('gate');
export const sign_in = () => ask<AccessAnswer>('sign_in');
export const sign_out = () => ask<AccessAnswer>('sign_out');
export const standing = () => ask<Standing>('standing');

export const flip_board = (show: Show, within: WithinAsk, filters: FiltersAsk) =>
  ask<FlipAnswer>('flip_board', { show, within, filters });
export const send_to_game = (flip: string, within: WithinAsk) => ask<SendAnswer>('send_to_game', { flip, within });
export const take_from_game = (flip: string, within: WithinAsk) =>
  ask<SendAnswer>('take_from_game', { flip, within });

export const item_list = (sort: ItemSort, asked: string) => ask<ItemListAnswer>('item_list', { sort, asked });
export const item_page = (key: string) => ask<ItemAnswer>('item_page', { key });
export const item_tooltip = (key: string) => ask<TooltipAnswer>('item_tooltip', { key });

export const shuffle_board = () => ask<ShuffleAnswer>('shuffle_board');
export const shuffle_profession = (profession: Profession, sort: ProfessionSort) =>
  ask<ProfessionAnswer>('shuffle_profession', { profession, sort });
export const shuffle_batch = (key: string, crafts: bigint) => ask<BatchAnswer>('shuffle_batch', { key, crafts });

export const market_board = () => ask<MarketAnswer>('market_board');
export const farm_board = (filter: FarmFilter, keep: FarmKeep) => ask<FarmAnswer>('farm_board', { filter, keep });
export const crate_board = (sort: CrateSort) => ask<CrateAnswer>('crate_board', { sort });

export const writ_board = (keep: WritKeep, detour: WritDetour) => ask<WritAnswer>('writ_board', { keep, detour });
export const send_writs = (keep: WritKeep, detour: WritDetour) => ask<WritSendAnswer>('send_writs', { keep, detour });
export const turnin_board = (sort: TurnInSort, show: TurnInShow) => ask<TurnInAnswer>('turnin_board', { sort, show });
export const turnin_sources = (quest: string) => ask<TurnInSourcesAnswer>('turnin_sources', { quest });

// The one wrapper that hands back the bare call: a report that fails must be seen as failing.
export const client_broke = (level: BrokeLevel, detail: string): Promise<unknown> =>
  invoke('client_broke', { level, detail });

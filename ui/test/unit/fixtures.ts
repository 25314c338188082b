import gate_answers from '../fixtures/gate.json';
import item_page from '../fixtures/item_page.json';
import standing from '../fixtures/standing.json';
import tooltip from '../fixtures/tooltip.json';
import type { AccessAnswer } from '../../src/records/gate';
import type { ItemAnswer, TooltipAnswer } from '../../src/records/item';
import type { Standing } from '../../src/records/frame';

export const gates = gate_answers as Record<'signed_out' | 'ended' | 'signing_in' | 'open' | 'unreachable', AccessAnswer>;
export const full_item = item_page as ItemAnswer;
export const full_tooltip = tooltip as TooltipAnswer;
export const a_standing = standing as Standing;

// A fresh copy to change for one case, leaving the shared fixture alone.
export function copy<T>(value: T): T {
  return structuredClone(value);
}

import flip_board from '../fixtures/flip_board.json';
import send_sent from '../fixtures/send_sent.json';
import type { FlipAnswer, SendAnswer } from '../../src/records/flip';

export const full_flips = flip_board as FlipAnswer;
export const a_sent = send_sent as SendAnswer;

import market_board from '../fixtures/market_board.json';
import type { MarketAnswer } from '../../src/records/market';

export const full_market = market_board as MarketAnswer;

import item_list from '../fixtures/item_list.json';
import type { ItemListAnswer } from '../../src/records/market';

export const full_items = item_list as ItemListAnswer;

import shuffle_board from '../fixtures/shuffle_board.json';
import shuffle_profession from '../fixtures/shuffle_profession.json';
import shuffle_batch from '../fixtures/shuffle_batch.json';
import type { BatchAnswer, ProfessionAnswer, ShuffleAnswer } from '../../src/records/shuffle';

export const full_shuffles = shuffle_board as ShuffleAnswer;
export const full_profession = shuffle_profession as ProfessionAnswer;
export const a_batch = shuffle_batch as BatchAnswer;

import farm_board from '../fixtures/farm_board.json';
import type { FarmAnswer } from '../../src/records/farm';

export const full_farm = farm_board as FarmAnswer;

import crate_board from '../fixtures/crate_board.json';
import type { CrateAnswer } from '../../src/records/farm';

export const full_crates = crate_board as CrateAnswer;

import writ_board from '../fixtures/writ_board.json';
import writs_sent from '../fixtures/writs_sent.json';
import type { WritAnswer, WritSendAnswer } from '../../src/records/writ';

export const full_writs = writ_board as WritAnswer;
export const writs_are_sent = writs_sent as WritSendAnswer;

import turnin_board from '../fixtures/turnin_board.json';
import turnin_sources from '../fixtures/turnin_sources.json';
import type { TurnInAnswer, TurnInSourcesAnswer } from '../../src/records/writ';

export const full_turnins = turnin_board as TurnInAnswer;
export const full_sources = turnin_sources as TurnInSourcesAnswer;

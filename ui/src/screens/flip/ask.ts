// The Flip screen's ask and the key of its list card.
import type { FiltersAsk, FlipAsk, Show, WithinAsk } from '../../records/flip';

export function first_ask(): FlipAsk {
  return { show: { kind: 'all' }, within: { kind: 'kept' }, filters: { kind: 'defaults' } };
}

function show_key(show: Show): string {
  switch (show.kind) {
    case 'all':
    case 'auction_house':
      return show.kind;
    case 'profession':
      return show.profession;
    case 'tactic':
      return show.tactic;
  }
}

function within_key(within: WithinAsk): string {
  return within.kind === 'kept' ? 'kept' : within.within;
}

function filters_key(filters: FiltersAsk): string {
  return filters.kind === 'defaults' ? 'defaults' : filters.on.join(',');
}

// A new key gives a fresh list card: a market change, another time window, another show or another set of
// check filters. The ranges are left out, so picking one keeps a shown send strip.
export function ask_key(generation: number, ask: FlipAsk): string {
  return [String(generation), show_key(ask.show), within_key(ask.within), filters_key(ask.filters)].join(':');
}

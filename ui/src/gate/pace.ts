import type { Hearing } from '../bridge/ask';
import type { AccessAnswer } from '../records/gate';

export type Pace = { kind: 'still' } | { kind: 'every'; ms: number };

export function gate_pace(state: Hearing<AccessAnswer>): Pace {
  if (state.kind === 'asking') return { kind: 'still' };
  if (state.kind === 'unreadable') return { kind: 'every', ms: 15_000 };
  switch (state.value.gate) {
    case 'signed_out':
      return { kind: 'still' };
    case 'signing_in':
      return { kind: 'every', ms: 2_000 };
    case 'unreachable':
      return { kind: 'every', ms: 15_000 };
    case 'open':
      return { kind: 'every', ms: 600_000 };
  }
}

export function pace_interval(pace: Pace): number {
  return pace.kind === 'still' ? 0 : pace.ms;
}

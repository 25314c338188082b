// The root of the page: asks the gate, keeps asking at the pace of its answer, and shows the gate page or,
// once open, the frame.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { watch_call, type Heard, type Hearing } from '../bridge/ask';
import * as commands from '../bridge/commands';
import type { AccessAnswer } from '../records/gate';
import { AppShell } from '../frame/AppShell';
import { GateView, type GateActs } from './GateView';
import { gate_pace, pace_interval } from './pace';

type Applied = { ask: number; state: Hearing<AccessAnswer> };

export function GateScreen() {
  const [applied, set_applied] = useState<Applied>({ ask: 0, state: { kind: 'asking' } });
  const last_ask = useRef(0);

  // Asks overlap (a poll, an act); every ask is numbered and an answer older than the last one applied is
  // dropped, so a slow "open" that was asked before a sign-out cannot reopen the frame after it.
  const ask = useCallback((call: () => Promise<Heard<AccessAnswer>>, what: string) => {
    const number = ++last_ask.current;
    watch_call(
      call().then((heard) =>
        set_applied((current) => (number < current.ask ? current : { ask: number, state: heard })),
      ),
      what,
    );
  }, []);

  useEffect(() => ask(commands.gate, 'ask whether Tavik opens'), [ask]);

  const interval = pace_interval(gate_pace(applied.state));
  useEffect(() => {
    if (interval === 0) return;
    const timer = setInterval(() => ask(commands.gate, 'ask again whether Tavik opens'), interval);
    return () => clearInterval(timer);
  }, [interval, ask]);

  const acts: GateActs = useMemo(
    () => ({
      signIn: () => ask(commands.sign_in, 'sign in with Battle.net'),
      signOut: () => ask(commands.sign_out, 'sign out'),
      recheck: () => ask(commands.gate, 'check access again'),
    }),
    [ask],
  );

  const state = applied.state;
  if (state.kind === 'answered' && state.value.gate === 'open') {
    const account = { name: state.value.name, signOut: state.value.sign_out, onSignOut: acts.signOut };
    return <AppShell account={account} />;
  }
  return <GateView held={state} acts={acts} />;
}

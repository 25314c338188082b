// The request model of a board: ask at mount and whenever an input is replaced, keep what is shown while a new
// ask runs, and drop every answer but the latest ask's.
import { useEffect, useState, type DependencyList } from 'react';
import { held_of, watch_call, type Heard, type Held } from './ask';

export function use_held<T>(
  ask: () => Promise<Heard<T>>,
  inputs: DependencyList,
  what: string,
  back_to_asking = false,
): Held<T> {
  const [held, set_held] = useState<Held<T>>({ kind: 'asking' });
  useEffect(() => {
    let latest = true;
    if (back_to_asking) set_held({ kind: 'asking' });
    watch_call(
      ask().then((heard) => {
        if (latest) set_held(held_of(heard));
      }),
      what,
    );
    return () => {
      latest = false;
    };
    // The inputs are the ask's own; `ask` is rebuilt on every render and must not count as one.
  }, inputs);
  return held;
}

// The signed-in frame: top bar, rail and one screen at a time. It owns what the screens share: the screen on
// view, the chosen item and the count of market changes.
import { useEffect, useState } from 'react';
import { watch_call, type Hearing } from '../bridge/ask';
import { standing as ask_standing } from '../bridge/commands';
import { on_market_changed } from '../bridge/events';
import type { Standing } from '../records/frame';
import { Rail } from './Rail';
import { ScreenGuard } from './ScreenGuard';
import { ScreenSwitch } from './ScreenSwitch';
import { TopBar } from './TopBar';
import { screen_label, type Account, type Chosen, type ScreenId } from './screens';

export function AppShell({ account }: { account: Account }) {
  const [screen, set_screen] = useState<ScreenId>('flip');
  const [chosen, set_chosen] = useState<Chosen>({ kind: 'none' });
  const [generation, set_generation] = useState(0);
  const [standing, set_standing] = useState<Hearing<Standing>>({ kind: 'asking' });

  useEffect(() => {
    let mounted = true;
    watch_call(
      ask_standing().then((heard) => {
        if (mounted) set_standing(heard);
      }),
      'read the standing',
    );
    return () => {
      mounted = false;
    };
  }, []);

  useEffect(() => {
    let mounted = true;
    let stop: (() => Promise<void>) | undefined;
    const unsubscribe = (stopping: () => Promise<void>) =>
      watch_call(stopping(), 'stop listening for market changes');
    watch_call(
      on_market_changed((value) => {
        set_standing({ kind: 'answered', value });
        set_generation((count) => count + 1);
      }).then((stopping) => {
        if (mounted) stop = stopping;
        else unsubscribe(stopping);
      }),
      'listen for market changes',
    );
    return () => {
      mounted = false;
      if (stop) unsubscribe(stop);
    };
  }, []);

  const pick = (next: ScreenId) => {
    set_chosen({ kind: 'none' });
    set_screen(next);
  };
  const open = (key: string) => {
    set_chosen({ kind: 'chosen', key });
    set_screen('items');
  };
  const back = () => set_chosen({ kind: 'none' });

  return (
    <div className="app">
      <TopBar held={standing} />
      <Rail current={screen} onPick={pick} account={account} />
      <main className="stage">
        <ScreenGuard key={screen} where={screen_label[screen]}>
          <ScreenSwitch nav={screen} generation={generation} chosen={chosen} onOpen={open} onBack={back} />
        </ScreenGuard>
      </main>
    </div>
  );
}

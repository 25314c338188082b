// The flip board: the page keeps the current ask, asks the board with it and draws what comes back.
import { useEffect, useState } from 'react';
import { watch_call } from '../../bridge/ask';
import { flip_board } from '../../bridge/commands';
import type { FlipAnswer, FlipAsk } from '../../records/flip';
import { AskingLine, EmptyView, HowDetails, ReadFailure } from '../../widgets/blocks';
import { ask_key, first_ask } from './ask';
import { FilterBarView, type Choose } from './FilterBarView';
import { FlipListCard } from './FlipListCard';

// The read state remembers the ask it answers, so the bar can tell that a newer ask is still on its way.
type FlipHeld = { kind: 'asking' } | { kind: 'read'; answer: FlipAnswer; ask: FlipAsk } | { kind: 'unreadable'; detail: string };

export function FlipScreen({ generation, onOpen }: { generation: number; onOpen: (key: string) => void }) {
  const [ask, set_ask] = useState<FlipAsk>(first_ask);
  const [sent, set_sent] = useState(0);
  const [held, set_held] = useState<FlipHeld>({ kind: 'asking' });

  useEffect(() => {
    let latest = true;
    watch_call(
      flip_board(ask.show, ask.within, ask.filters).then((heard) => {
        if (!latest) return;
        set_held(heard.kind === 'answered' ? { kind: 'read', answer: heard.value, ask } : heard);
      }),
      'read the flips',
    );
    return () => {
      latest = false;
    };
  }, [generation, sent, ask]);

  const choose: Choose = {
    waiting: held.kind === 'read' && held.ask !== ask,
    onShow: (show) => set_ask((current) => ({ ...current, show })),
    onLimit: (within) => set_ask((current) => ({ ...current, within: { kind: 'set', within } })),
    onFilters: (filters) => set_ask((current) => ({ ...current, filters })),
  };
  const asked = { generation, ask, onSent: () => set_sent((count) => count + 1) };

  return (
    <div className="screen">
      <header className="screen-head">
        <h1 className="screen-title">Flip</h1>
      </header>
      {held.kind === 'asking' && <AskingLine what="the auction house" />}
      {held.kind === 'unreadable' && <ReadFailure what="flip list" detail={held.detail} />}
      {held.kind === 'read' && held.answer.kind === 'empty' && <EmptyView empty={held.answer.empty} />}
      {held.kind === 'read' && held.answer.kind === 'ready' && (
        <>
          <FilterBarView bar={held.answer.board.filters} choose={choose} />
          <FlipListCard
            key={ask_key(generation, ask)}
            title={held.answer.board.list_title}
            list={held.answer.board.flips}
            onOpen={onOpen}
            asked={asked}
          />
          <HowDetails sections={held.answer.board.how} />
        </>
      )}
    </div>
  );
}

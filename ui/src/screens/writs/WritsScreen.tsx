// The writ board: keep and detour choices, the route into the game, the route's stops and the writs.
import { useState, type MouseEvent } from 'react';
import { watch_call, type Heard } from '../../bridge/ask';
import { send_writs, writ_board } from '../../bridge/commands';
import { use_held } from '../../bridge/use_held';
import type { WritAnswer, WritAsk, WritBoard, WritRoute, WritSendAnswer, WritTable } from '../../records/writ';
import { AskingLine, EmptyView, ReadFailure } from '../../widgets/blocks';
import { ChoiceGroup } from '../../widgets/choices';
import { PlainTable, RowCells } from '../../widgets/table';

type SendState = { kind: 'idle' } | { kind: 'sending' } | Heard<WritSendAnswer>;
type CopyState = 'idle' | 'copied' | 'refused';

const copy_name_label: Record<CopyState, string> = { idle: 'Copy', copied: 'Copied', refused: 'Copy refused' };

function WritSendStrip({ send }: { send: SendState }) {
  switch (send.kind) {
    case 'idle':
    case 'sending':
      return null;
    case 'unreadable':
      return <p className="sent-strip tone-caution">{`The route could not be sent: ${send.detail}`}</p>;
    case 'answered':
      switch (send.value.kind) {
        case 'empty':
          return <EmptyView empty={send.value.empty} />;
        case 'nothing':
          return <p className="sent-strip tone-caution">{send.value.says}</p>;
        case 'sent':
          return (
            <div className="sent sent-strip">
              <p className="sent-says">{send.value.says}</p>
              <p className="quiet">{send.value.load}</p>
            </div>
          );
      }
  }
}

export function RouteTableView({ route }: { route: WritRoute }) {
  return (
    <div className="scroll-x">
      <PlainTable className="table flip-table" first={route.heading} columns={route.columns}>
        {route.stops.map((stop) => (
          <tr key={stop.place}>
            <td className="col-item" title={stop.place}>
              {stop.place}
            </td>
            <RowCells cells={stop.cells} columns={route.columns} />
          </tr>
        ))}
      </PlainTable>
    </div>
  );
}

function CopyNameButton({ copy }: { copy: string }) {
  const [state, set_state] = useState<CopyState>('idle');
  const press = (event: MouseEvent<HTMLButtonElement>) => {
    // The row opens the item page; copying the name must not.
    event.stopPropagation();
    // A web view without the clipboard interface throws at once; that takes the refused path too.
    const writing = Promise.resolve().then(() => navigator.clipboard.writeText(copy));
    writing.then(
      () => set_state('copied'),
      () => set_state('refused'),
    );
    watch_call(writing, "copy the writ's name");
  };
  return (
    <button
      type="button"
      className="copy-name"
      title={`Copy "${copy}" to paste in the auction house`}
      onClick={press}
    >
      {copy_name_label[state]}
    </button>
  );
}

export function WritTableView({ table, onOpen }: { table: WritTable; onOpen: (key: string) => void }) {
  return (
    <div className="scroll-x">
      <PlainTable className="table flip-table" first={table.writ_heading} columns={table.columns}>
        {table.rows.map((row) => (
          <tr key={row.key} className="pick" onClick={() => onOpen(row.key)}>
            <td className="col-item" title={row.copy}>
              <span className="item-name">{row.name}</span>
              <CopyNameButton copy={row.copy} />
            </td>
            <RowCells cells={row.cells} columns={table.columns} />
          </tr>
        ))}
      </PlainTable>
    </div>
  );
}

type BoardProps = {
  board: WritBoard;
  ask: WritAsk;
  onAsk: (ask: WritAsk) => void;
  onOpen: (key: string) => void;
};

function WritBoardView({ board, ask, onAsk, onOpen }: BoardProps) {
  const [send, set_send] = useState<SendState>({ kind: 'idle' });
  const press_send = () => {
    set_send({ kind: 'sending' });
    watch_call(send_writs(ask.keep, ask.detour).then(set_send), 'send the writs to the game');
  };
  const keeps = board.keeps.map((choice) => ({ ...choice, word: choice.keep }));
  const detours = board.detours.map((choice) => ({ ...choice, word: choice.detour }));
  return (
    <>
      <section className="card">
        <div className="farm-bar">
          <ChoiceGroup
            label={board.keep_label}
            choices={keeps}
            onChoose={(keep) => onAsk({ keep, detour: ask.detour })}
          />
          <ChoiceGroup
            label={board.detour_label}
            choices={detours}
            onChoose={(detour) => onAsk({ keep: ask.keep, detour })}
          />
          <span className="farm-count">{board.says}</span>
          <button
            type="button"
            className="button"
            title={board.send_hint}
            disabled={send.kind === 'sending'}
            onClick={press_send}
          >
            {board.send_label}
          </button>
        </div>
        <WritSendStrip send={send} />
        <RouteTableView route={board.route} />
      </section>
      <section className="card">
        <WritTableView table={board.table} onOpen={onOpen} />
      </section>
    </>
  );
}

export function WritsScreen({ generation, onOpen }: { generation: number; onOpen: (key: string) => void }) {
  const [ask, set_ask] = useState<WritAsk>({ keep: 'cheaper_half', detour: 'fifty' });
  const held = use_held<WritAnswer>(() => writ_board(ask.keep, ask.detour), [generation, ask], 'read the writs');
  return (
    <div className="screen">
      <header className="screen-head">
        <h1 className="screen-title">Writs</h1>
      </header>
      {held.kind === 'asking' && <AskingLine what="the writs" />}
      {held.kind === 'unreadable' && <ReadFailure what="writs" detail={held.detail} />}
      {held.kind === 'read' && held.answer.kind === 'empty' && <EmptyView empty={held.answer.empty} />}
      {held.kind === 'read' && held.answer.kind === 'ready' && (
        <WritBoardView board={held.answer.board} ask={ask} onAsk={set_ask} onOpen={onOpen} />
      )}
    </div>
  );
}

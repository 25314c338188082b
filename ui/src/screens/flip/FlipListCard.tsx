// The flip list with a send button per flip, and the strip that tells what the last send did.
import { useState, type ReactNode } from 'react';
import { watch_call } from '../../bridge/ask';
import { send_to_game, take_from_game } from '../../bridge/commands';
import type { FlipAsk, FlipList, FlipTable, RowSend, SendAnswer, SentView } from '../../records/flip';
import { EmptyView } from '../../widgets/blocks';
import { ItemLink } from '../../widgets/items';
import { CellView, FitColumn, column_fills } from '../../widgets/table';

export type Asked = { generation: number; ask: FlipAsk; onSent: () => void };

type SendState =
  | { kind: 'idle' }
  | { kind: 'sending' }
  | { kind: 'answered'; answer: SendAnswer }
  | { kind: 'unreadable'; detail: string };

type CopyState = 'idle' | 'copied' | 'refused';
const copy_code_label: Record<CopyState, string> = {
  idle: 'Copy code',
  copied: 'Copied',
  refused: 'Select it and press Ctrl+C',
};

export function SendIcon() {
  return (
    <svg viewBox="0 0 24 24" aria-hidden="true">
      <path d="M3 12h11" />
      <path d="M10 8l4 4-4 4" />
      <path d="M14 4h6v16h-6" />
    </svg>
  );
}

export function TickIcon() {
  return (
    <svg viewBox="0 0 24 24" aria-hidden="true">
      <path d="M5 12.5l4.5 4.5L19 7.5" />
    </svg>
  );
}

function SendButton(props: { says: string; busy: boolean; inGame: boolean; onPress: () => void; children: ReactNode }) {
  const { says, busy, inGame, onPress, children } = props;
  return (
    <button
      type="button"
      className={inGame ? 'send-button send-in' : 'send-button'}
      aria-pressed={inGame}
      aria-label={says}
      title={says}
      disabled={busy}
      onClick={onPress}
    >
      {children}
    </button>
  );
}

function SendCell({ send, busy, onPut }: { send: RowSend; busy: boolean; onPut: (send: RowSend) => void }) {
  switch (send.kind) {
    case 'refused':
      return (
        <span className="send-button send-off" role="img" aria-label={send.says} title={send.says}>
          <SendIcon />
        </span>
      );
    case 'ready':
      return (
        <SendButton says={send.says} busy={busy} inGame={false} onPress={() => onPut(send)}>
          <SendIcon />
        </SendButton>
      );
    case 'in_game':
      return (
        <SendButton says={send.says} busy={busy} inGame={true} onPress={() => onPut(send)}>
          <TickIcon />
        </SendButton>
      );
  }
}

type TableProps = { table: FlipTable; onOpen: (key: string) => void; busy: boolean; onPut: (send: RowSend) => void };

function FlipTableView({ table, onOpen, busy, onPut }: TableProps) {
  return (
    <div className="scroll-x">
      <table className="table flip-table">
        <colgroup>
          <FitColumn fit={table.item_fit} />
          {table.columns.map((heading) => (
            <FitColumn key={heading.label} fit={heading.fit} />
          ))}
          <FitColumn fit={table.send_heading.fit} />
        </colgroup>
        <thead>
          <tr>
            <th>{table.item_heading}</th>
            {table.columns.map((heading) => (
              <th key={heading.label} title={heading.hint}>
                {heading.label}
              </th>
            ))}
            <th className="col-send" title={table.send_heading.hint}>
              {table.send_heading.label}
            </th>
          </tr>
        </thead>
        <tbody>
          {table.rows.map((row, at) => (
            <tr key={`${row.key}-${at}`}>
              <td className="col-item" title={row.name}>
                <ItemLink name={row.name} quality={row.quality} onOpen={() => onOpen(row.key)} />
              </td>
              {row.cells.map((cell, n) => (
                <CellView key={`${row.key}-${n}`} cell={cell} fill={column_fills(table.columns, n)} />
              ))}
              <td className="col-send">
                <SendCell send={row.send} busy={busy} onPut={onPut} />
              </td>
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}

function SentBlock({ sent }: { sent: SentView }) {
  const [copy, set_copy] = useState<CopyState>('idle');
  const copy_code = () => {
    // A web view without the clipboard interface throws at once; that takes the refused path too.
    const writing = Promise.resolve().then(() => navigator.clipboard.writeText(sent.code));
    writing.then(
      () => set_copy('copied'),
      () => set_copy('refused'),
    );
    watch_call(writing, 'copy the code');
  };
  return (
    <div className="sent sent-strip">
      <p className="sent-says">{sent.says}</p>
      <p className="quiet">{sent.load}</p>
      <div className="sent-code">
        <input
          className="sent-code-input"
          readOnly
          value={sent.code}
          aria-label="The code to paste in game"
          onFocus={(event) => event.currentTarget.select()}
        />
        <button type="button" className="button" onClick={copy_code}>
          {copy_code_label[copy]}
        </button>
      </div>
    </div>
  );
}

function SendStrip({ sending }: { sending: SendState }) {
  switch (sending.kind) {
    case 'idle':
    case 'sending':
      return null;
    case 'unreadable':
      return <p className="sent-strip tone-caution">{`The flip could not be sent: ${sending.detail}`}</p>;
    case 'answered': {
      const answer = sending.answer;
      if (answer.kind === 'empty') return <EmptyView empty={answer.empty} />;
      if (answer.kind === 'nothing') return <p className="sent-strip tone-caution">{answer.says}</p>;
      return <SentBlock sent={answer.sent} />;
    }
  }
}

type CardProps = { title: string; list: FlipList; onOpen: (key: string) => void; asked: Asked };

export function FlipListCard({ title, list, onOpen, asked }: CardProps) {
  const [sending, set_sending] = useState<SendState>({ kind: 'idle' });
  const put = (send: RowSend) => {
    if (send.kind === 'refused') return;
    const call = send.kind === 'ready' ? send_to_game : take_from_game;
    set_sending({ kind: 'sending' });
    watch_call(
      call(send.flip, asked.ask.within).then((heard) => {
        if (heard.kind === 'unreadable') {
          set_sending(heard);
          return;
        }
        set_sending({ kind: 'answered', answer: heard.value });
        asked.onSent();
      }),
      'send a flip to the game',
    );
  };
  return (
    <section className="card">
      <h2 className="card-title">{title}</h2>
      <SendStrip sending={sending} />
      {list.kind === 'none' ? (
        <p className="quiet">{list.says}</p>
      ) : (
        <FlipTableView table={list.table} onOpen={onOpen} busy={sending.kind === 'sending'} onPut={put} />
      )}
    </section>
  );
}

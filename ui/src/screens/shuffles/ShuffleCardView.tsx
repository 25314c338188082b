// One shuffle card: its facts, the crafts counter and the receipt for that many crafts, taken from the card's
// own batches while it has them and asked for beyond them.
import { useEffect, useState, type KeyboardEvent } from 'react';
import { held_of, watch_call, type Held } from '../../bridge/ask';
import { shuffle_batch } from '../../bridge/commands';
import type { BatchAnswer, ReceiptLine, ShuffleCard } from '../../records/shuffle';
import { AskingLine, EmptyView, ReadFailure } from '../../widgets/blocks';
import { tone_class } from '../../widgets/classes';
import { ItemName } from '../../widgets/items';
import { FigureView } from '../../widgets/money';
import { crafts_of } from './crafts';

export type CraftsHeld = { kind: 'counted' } | Held<BatchAnswer>;

export function ReceiptTable({ receipt }: { receipt: ReceiptLine[] }) {
  return (
    <div className="scroll-x">
      <table className="receipt">
        <tbody>
          {receipt.map((line, at) =>
            line.kind === 'row' ? (
              <tr key={at}>
                <td className="receipt-step">{line.step}</td>
                <td className="receipt-count">{line.count}</td>
                <td>
                  <ItemName name={line.name} quality={line.quality} />
                </td>
                <td className={tone_class[line.tone]}>{line.at}</td>
                <td className="receipt-money">
                  <FigureView figure={line.each} />
                </td>
                <td className="receipt-money">
                  <FigureView figure={line.total} />
                </td>
              </tr>
            ) : (
              <tr key={at} className={`receipt-sum ${tone_class[line.tone]}`}>
                <td className="receipt-step" colSpan={5}>
                  {line.label}
                </td>
                <td className="receipt-money">
                  <FigureView figure={line.total} />
                </td>
              </tr>
            ),
          )}
        </tbody>
      </table>
    </div>
  );
}

export function BatchReceipt({ card, crafts, counted }: { card: ShuffleCard; crafts: bigint; counted: CraftsHeld }) {
  const what = `${crafts} crafts`;
  switch (counted.kind) {
    case 'counted':
      return <ReceiptTable receipt={card.batches[Number(crafts) - 1]?.receipt ?? card.receipt} />;
    case 'asking':
      return <AskingLine what={what} />;
    case 'unreadable':
      return <ReadFailure what={what} detail={counted.detail} />;
    case 'read':
      switch (counted.answer.kind) {
        case 'ready':
          return <ReceiptTable receipt={counted.answer.batch.receipt} />;
        case 'short':
        case 'gone':
          return <p className="quiet">{counted.answer.says}</p>;
        case 'empty':
          return <EmptyView empty={counted.answer.empty} />;
      }
  }
}

export function CraftsBox({ crafts, onCrafts }: { crafts: bigint; onCrafts: (crafts: bigint) => void }) {
  const [text, set_text] = useState(String(crafts));
  useEffect(() => set_text(String(crafts)), [crafts]);
  const commit = () => {
    const read = crafts_of(text);
    if (read === undefined) set_text(String(crafts));
    else if (read !== crafts) onCrafts(read);
  };
  const on_key = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'Enter') commit();
  };
  return (
    <input
      className="batch-input"
      inputMode="numeric"
      aria-label="Crafts"
      value={text}
      onChange={(event) => set_text(event.target.value)}
      onKeyDown={on_key}
      onBlur={commit}
    />
  );
}

// Within the card's batches the receipt is at hand; beyond them it is asked, and only the newest ask counts.
function use_crafts_held(card: ShuffleCard, crafts: bigint): CraftsHeld {
  const batches = BigInt(card.batches.length);
  const [held, set_held] = useState<CraftsHeld>(() => (crafts > batches ? { kind: 'asking' } : { kind: 'counted' }));
  useEffect(() => {
    if (crafts <= batches) {
      set_held({ kind: 'counted' });
      return;
    }
    let latest = true;
    set_held({ kind: 'asking' });
    watch_call(
      shuffle_batch(card.key, crafts).then((heard) => {
        if (latest) set_held(held_of(heard));
      }),
      "count a shuffle's crafts",
    );
    return () => {
      latest = false;
    };
  }, [card.key, crafts, batches]);
  return held;
}

export function ShuffleCardView({ card }: { card: ShuffleCard }) {
  const [crafts, set_crafts] = useState(1n);
  const counted = use_crafts_held(card, crafts);
  const at_end = card.batches_more === 'end' && crafts >= BigInt(card.batches.length);
  return (
    <article className="shuffle">
      <header className="receipt-head">
        <h2>
          <ItemName name={card.name} quality={card.quality} />
        </h2>
        <p className="receipt-facts">
          {card.needs.map((need) => (
            <span key={need} className="chip tone-plain">
              {need}
            </span>
          ))}
          {card.facts.map((fact) => (
            <span key={fact.label} className="fact">
              <span className="fact-label">{fact.label}</span>
              <FigureView figure={fact.figure} />
            </span>
          ))}
        </p>
      </header>
      <div className="batch-bar">
        <button
          type="button"
          className="segment batch-step"
          aria-label="One craft fewer"
          disabled={crafts <= 1n}
          onClick={() => set_crafts(crafts - 1n)}
        >
          {'\u2212'}
        </button>
        <CraftsBox crafts={crafts} onCrafts={set_crafts} />
        <span className="batch-count">crafts</span>
        <button
          type="button"
          className="segment batch-step"
          aria-label="One craft more"
          disabled={at_end}
          onClick={() => set_crafts(crafts + 1n)}
        >
          +
        </button>
        <span className="quiet">{card.batches_end}</span>
      </div>
      <BatchReceipt card={card} crafts={crafts} counted={counted} />
      <ul className="tags">
        {card.tags.map((tag) => (
          <li key={tag.says} className={`chip ${tone_class[tag.tone]}`}>
            {tag.says}
          </li>
        ))}
      </ul>
    </article>
  );
}

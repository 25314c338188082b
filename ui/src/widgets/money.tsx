import type { Figure, Money } from '../records/shared';
import { coin_class } from './classes';

export function MoneyRun({ money }: { money: Money }) {
  return (
    <span className="money" aria-label={money.said}>
      {money.coins.map((coin) => (
        <span key={coin.unit} className={coin_class[coin.unit]}>
          {coin.amount}
        </span>
      ))}
    </span>
  );
}

export function FigureView({ figure }: { figure: Figure }) {
  return figure.kind === 'money' ? <MoneyRun money={figure.money} /> : <span>{figure.text}</span>;
}

export function figure_words(figure: Figure): string {
  return figure.kind === 'plain' ? figure.text : figure.money.said;
}

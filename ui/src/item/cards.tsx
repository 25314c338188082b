// The item page's cards: a flip deal, the disenchant card and the listings now on the auction house.
import type { CSSProperties } from 'react';
import type { BookView, DisenchantCard, SellTo, TacticDeal } from '../records/item';
import { MoneyRun } from '../widgets/money';

export const sell_to_words: Record<SellTo, string> = {
  auction: 'Relist them at',
  vendor: 'Sell them to a vendor for',
};

export function DealCard({ deal }: { deal: TacticDeal }) {
  return (
    <section className="card flip-call">
      <h2 className="card-title">{deal.tactic}</h2>
      <p className="flip-line">
        {'Buy '}
        {deal.buy}
        {' listed under '}
        <MoneyRun money={deal.sell_each} />
        {', for '}
        <MoneyRun money={deal.price_each} />
        {' each.'} {sell_to_words[deal.sell_to]} <MoneyRun money={deal.sell_each} />
        {':'}{' '}
        <span className="profit">
          <MoneyRun money={deal.profit_each} />
        </span>{' '}
        {'profit each, '}
        <MoneyRun money={deal.profit} />
        {' in all.'}
      </p>
      <p className="flip-line quiet">{deal.when}</p>
    </section>
  );
}

export function DisenchantCardView({ card }: { card: DisenchantCard }) {
  const deal = card.deal;
  return (
    <section className="card">
      <h2 className="card-title">Disenchant</h2>
      <p>{card.says}</p>
      <table className="table">
        <thead>
          <tr>
            <th>Chance</th>
            <th>You get</th>
            <th>Worth</th>
          </tr>
        </thead>
        <tbody>
          {card.rows.map((row) => (
            <tr key={row.gives}>
              <td className="cell">{row.chance}</td>
              <td>{row.gives}</td>
              <td className="cell">{row.worth}</td>
            </tr>
          ))}
        </tbody>
      </table>
      {deal.kind === 'nothing' ? (
        <p className="quiet">{deal.says}</p>
      ) : (
        <p className="flip-line">
          {'Buy '}
          {deal.buy}
          {' for '}
          <MoneyRun money={deal.price_each} />
          {' each and disenchant them: about'}{' '}
          <span className="profit">
            <MoneyRun money={deal.profit_each} />
          </span>{' '}
          {'profit each, '}
          <MoneyRun money={deal.profit} />
          {' in all. Chance of profit on each: '}
          {deal.chance}
          {'.'}
        </p>
      )}
    </section>
  );
}

export function BookCard({ book }: { book: BookView }) {
  return (
    <section className="card">
      <h2 className="card-title">Listed now</h2>
      {book.kind === 'none' ? (
        <p className="quiet">{book.says}</p>
      ) : (
        <>
          <table className="table">
            <thead>
              <tr>
                <th className="num">Price each</th>
                <th className="num">For sale</th>
                <th />
              </tr>
            </thead>
            <tbody>
              {book.rows.map((row) => (
                <tr key={row.price_each.said}>
                  <td className="num">
                    <MoneyRun money={row.price_each} />
                  </td>
                  <td className="num">{row.for_sale}</td>
                  <td className="book-cell">
                    <span className="book-bar" style={{ '--share': row.share } as CSSProperties} />
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
          <p className="quiet">{book.more}</p>
        </>
      )}
    </section>
  );
}

// The market board: its figure tiles, the items that sell fastest and the player's own recent scans.
import { market_board } from '../../bridge/commands';
import { use_held } from '../../bridge/use_held';
import type { FastList, MarketAnswer, ScanLine } from '../../records/market';
import { AskingLine, EmptyView, ReadFailure, ScreenHead, TileRow } from '../../widgets/blocks';
import { ItemLink } from '../../widgets/items';
import { FigureView, MoneyRun } from '../../widgets/money';

export function FastestTable({ list, onOpen }: { list: FastList; onOpen: (key: string) => void }) {
  if (list.kind === 'none') return <p className="quiet">{list.says}</p>;
  return (
    <table className="table">
      <thead>
        <tr>
          <th>Item</th>
          <th className="num">Sold per hour</th>
          <th className="num">Price each</th>
          <th className="num">For sale</th>
        </tr>
      </thead>
      <tbody>
        {list.rows.map((row) => (
          <tr key={row.key} className="pick">
            <td>
              <ItemLink name={row.name} quality={row.quality} onOpen={() => onOpen(row.key)} />
            </td>
            <td className="num">{row.per_hour}</td>
            <td className="num">
              <MoneyRun money={row.price_each} />
            </td>
            <td className="num">{row.for_sale}</td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}

export function ScansTable({ lines }: { lines: ScanLine[] }) {
  return (
    <div className="scroll-x">
      <table className="table">
        <thead>
          <tr>
            <th>Scanned</th>
            <th>Since the one before</th>
            <th className="num">Sold in between</th>
          </tr>
        </thead>
        <tbody>
          {lines.map((line, at) => (
            // Scans carry no key of their own; their order is the service's.
            <tr key={at}>
              <td className="when">{line.when}</td>
              <td>{line.since}</td>
              <td className="num">
                <FigureView figure={line.sold} />
              </td>
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}

export function MarketScreen({ generation, onOpen }: { generation: number; onOpen: (key: string) => void }) {
  const held = use_held<MarketAnswer>(market_board, [generation], 'read the market');
  return (
    <div className="screen">
      {held.kind === 'asking' && <AskingLine what="the market" />}
      {held.kind === 'unreadable' && <ReadFailure what="market" detail={held.detail} />}
      {held.kind === 'read' && held.answer.kind === 'empty' && <EmptyView empty={held.answer.empty} />}
      {held.kind === 'read' && held.answer.kind === 'ready' && (
        <>
          <ScreenHead title="Market" sub="" />
          <TileRow tiles={held.answer.board.tiles} />
          <div className="two-up">
            <section className="card">
              <h2 className="card-title">Selling fastest</h2>
              <FastestTable list={held.answer.board.fastest} onOpen={onOpen} />
            </section>
            <section className="card">
              <h2 className="card-title">Your scans</h2>
              <ScansTable lines={held.answer.board.scans} />
            </section>
          </div>
        </>
      )}
    </div>
  );
}

// The market's item list, searched, filtered and ordered by the service; the page only says when to ask.
import { useState } from 'react';
import { item_list } from '../../bridge/commands';
import { use_held } from '../../bridge/use_held';
import type { Column, ItemList, ItemListAnswer, ItemSort } from '../../records/market';
import { AskingLine, EmptyView, ReadFailure } from '../../widgets/blocks';
import { cell_class, sort_class, tone_class } from '../../widgets/classes';
import { ItemLink } from '../../widgets/items';
import { FigureView, MoneyRun } from '../../widgets/money';

export function ColumnHead({ column, onSort }: { column: Column; onSort: (sort: ItemSort) => void }) {
  if (column.kind === 'fixed') return <th title={column.hint}>{column.label}</th>;
  return (
    <th>
      <button type="button" className={sort_class[column.state]} title={column.hint} onClick={() => onSort(column.sort)}>
        {column.label}
      </button>
    </th>
  );
}

type TableProps = { list: ItemList; onOpen: (key: string) => void; onSort: (sort: ItemSort) => void };

// The eight cells stand in a fixed order whatever the headings say.
export function ItemTable({ list, onOpen, onSort }: TableProps) {
  return (
    <section className="card">
      <p className="quiet">{list.shown}</p>
      <div className="scroll-x">
        <table className="table">
          <thead>
            <tr>
              {list.columns.map((column) => (
                <ColumnHead key={column.label} column={column} onSort={onSort} />
              ))}
            </tr>
          </thead>
          <tbody>
            {list.rows.map((row) => (
              <tr key={row.key} className="pick">
                <td>
                  <ItemLink name={row.name} quality={row.quality} onOpen={() => onOpen(row.key)} />
                </td>
                <td className="num">
                  <MoneyRun money={row.price_each} />
                </td>
                <td className="num">
                  <MoneyRun money={row.usual_each} />
                </td>
                <td className="num profit">
                  <FigureView figure={row.profit_each} />
                </td>
                <td className="num">{row.per_hour}</td>
                <td className={tone_class[row.regular_tone]}>{row.regular}</td>
                <td className="num">{row.for_sale}</td>
                <td className={cell_class[row.demand_tone]}>{row.demand}</td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
    </section>
  );
}

export function ItemListView({ generation, onOpen }: { generation: number; onOpen: (key: string) => void }) {
  const [sort, set_sort] = useState<ItemSort>('sales');
  const [asked, set_asked] = useState('');
  const held = use_held<ItemListAnswer>(() => item_list(sort, asked), [generation, sort, asked], 'read the item list');
  return (
    <div className="screen">
      <header className="screen-head">
        <h1 className="screen-title">Items</h1>
      </header>
      <input
        className="search-input"
        type="search"
        value={asked}
        placeholder="Find an item"
        aria-label="Find an item"
        onChange={(event) => set_asked(event.target.value)}
      />
      {held.kind === 'asking' && <AskingLine what="the items" />}
      {held.kind === 'unreadable' && <ReadFailure what="item list" detail={held.detail} />}
      {held.kind === 'read' && held.answer.kind === 'empty' && <EmptyView empty={held.answer.empty} />}
      {held.kind === 'read' && held.answer.kind === 'ready' && (
        <ItemTable list={held.answer.list} onOpen={onOpen} onSort={set_sort} />
      )}
    </div>
  );
}

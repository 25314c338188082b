// The farm table: one row per mob, whose name opens its drops in a row below it.
import { useState } from 'react';
import type { FarmDrop, FarmSortBy, FarmTable } from '../../records/farm';
import type { Heading } from '../../records/shared';
import { ItemLink } from '../../widgets/items';
import { SortHead, type Sorting } from '../../widgets/sort_head';
import { CellView, FitColumn, column_fills } from '../../widgets/table';

type DropProps = { heading: Heading; columns: Heading[]; drops: FarmDrop[]; onOpen: (key: string) => void };

export function DropTable({ heading, columns, drops, onOpen }: DropProps) {
  return (
    <table className="table flip-table farm-drops">
      <colgroup>
        <FitColumn fit={heading.fit} />
        {columns.map((column) => (
          <FitColumn key={column.label} fit={column.fit} />
        ))}
      </colgroup>
      <thead>
        <tr>
          <th title={heading.hint}>{heading.label}</th>
          {columns.map((column) => (
            <th key={column.label} title={column.hint}>
              {column.label}
            </th>
          ))}
        </tr>
      </thead>
      <tbody>
        {drops.map((drop) => (
          <tr key={drop.key}>
            <td className="col-item" title={drop.name}>
              <ItemLink name={drop.name} quality={drop.quality} onOpen={() => onOpen(drop.key)} />
            </td>
            {drop.cells.map((cell, n) => (
              <CellView key={`${drop.key}-${n}`} cell={cell} fill={column_fills(columns, n)} />
            ))}
          </tr>
        ))}
      </tbody>
    </table>
  );
}

type TableProps = { table: FarmTable; sorting: Sorting<FarmSortBy>; onOpen: (key: string) => void };

export function FarmTableView({ table, sorting, onOpen }: TableProps) {
  // Held by the mob's npc, so it outlives answers that still hold that mob.
  const [open, set_open] = useState<string | undefined>(undefined);
  return (
    <div className="scroll-x">
      <table className="table flip-table">
        <colgroup>
          <FitColumn fit={table.mob_fit} />
          {table.columns.map((column) => (
            <FitColumn key={column.label} fit={column.fit} />
          ))}
        </colgroup>
        <thead>
          <tr>
            <SortHead label={table.mob_heading} hint="" head={table.mob_sort} sorting={sorting} />
            {table.columns.map((column, n) => {
              const head = table.sorts[n];
              return head === undefined ? (
                <th key={column.label} title={column.hint}>
                  {column.label}
                </th>
              ) : (
                <SortHead key={column.label} label={column.label} hint={column.hint} head={head} sorting={sorting} />
              );
            })}
          </tr>
        </thead>
        <tbody>
          {table.rows.map((row) => {
            const is_open = row.npc === open;
            return [
              <tr key={row.npc} className={is_open ? 'farm-row farm-row-open' : 'farm-row'}>
                <td className="col-item" title={row.name}>
                  <button
                    type="button"
                    className="farm-mob"
                    aria-expanded={is_open}
                    onClick={() => set_open(is_open ? undefined : row.npc)}
                  >
                    <span className="farm-caret" aria-hidden="true">
                      {is_open ? '\u25BE' : '\u25B8'}
                    </span>
                    {row.name}
                  </button>
                </td>
                {row.cells.map((cell, n) => (
                  <CellView key={`${row.npc}-${n}`} cell={cell} fill={column_fills(table.columns, n)} />
                ))}
              </tr>,
              is_open && (
                <tr key={`${row.npc} drops`} className="book-row">
                  <td colSpan={table.columns.length + 1}>
                    <DropTable heading={table.drop_heading} columns={table.drop_columns} drops={row.drops} onOpen={onOpen} />
                  </td>
                </tr>
              ),
            ];
          })}
        </tbody>
      </table>
    </div>
  );
}

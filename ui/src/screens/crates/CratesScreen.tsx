// The crate board: one row per crate, sorted by the column the player picks, each opening its bundles.
import { useState } from 'react';
import { crate_board } from '../../bridge/commands';
import { use_held } from '../../bridge/use_held';
import type { CrateAnswer, CrateBundle, CrateSort, CrateSortBy, CrateTable } from '../../records/farm';
import type { Heading } from '../../records/shared';
import { AskingLine, EmptyView, ReadFailure } from '../../widgets/blocks';
import { ItemLink } from '../../widgets/items';
import { SortHead, type Sorting } from '../../widgets/sort_head';
import { CellView, FitColumn, column_fills } from '../../widgets/table';

type BundleProps = { heading: Heading; columns: Heading[]; bundles: CrateBundle[]; onOpen: (key: string) => void };

export function BundleTable({ heading, columns, bundles, onOpen }: BundleProps) {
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
        {bundles.map((bundle) => (
          <tr key={bundle.name}>
            <td className="col-item" title={bundle.name}>
              {bundle.kind === 'listed' ? (
                <ItemLink name={bundle.name} quality={bundle.quality} onOpen={() => onOpen(bundle.key)} />
              ) : (
                <span className="quiet">{bundle.name}</span>
              )}
            </td>
            {bundle.cells.map((cell, n) => (
              <CellView key={`${bundle.name}-${n}`} cell={cell} fill={column_fills(columns, n)} />
            ))}
          </tr>
        ))}
      </tbody>
    </table>
  );
}

type TableProps = { table: CrateTable; sorting: Sorting<CrateSortBy>; onOpen: (key: string) => void };

export function CrateTableView({ table, sorting, onOpen }: TableProps) {
  // Held by the crate's key, so it outlives answers that still hold that crate.
  const [open, set_open] = useState<string | undefined>(undefined);
  return (
    <div className="scroll-x">
      <table className="table flip-table">
        <colgroup>
          <FitColumn fit={table.crate_fit} />
          {table.columns.map((column, n) => (
            <FitColumn key={`${column.label}-${n}`} fit={column.fit} />
          ))}
        </colgroup>
        <thead>
          <tr>
            <SortHead
              label={table.crate_heading.label}
              hint={table.crate_heading.hint}
              head={table.crate_sort}
              sorting={sorting}
            />
            {table.columns.map((column, n) => {
              const head = table.sorts[n];
              return head === undefined ? (
                <th key={`${column.label}-${n}`} title={column.hint}>
                  {column.label}
                </th>
              ) : (
                <SortHead key={`${column.label}-${n}`} label={column.label} hint={column.hint} head={head} sorting={sorting} />
              );
            })}
          </tr>
        </thead>
        <tbody>
          {table.rows.map((row) => {
            const is_open = row.key === open;
            return [
              <tr key={row.key} className={is_open ? 'farm-row farm-row-open' : 'farm-row'}>
                <td className="col-item" title={row.name}>
                  <button
                    type="button"
                    className="farm-mob"
                    aria-expanded={is_open}
                    onClick={() => set_open(is_open ? undefined : row.key)}
                  >
                    <span className="farm-caret" aria-hidden="true">
                      {is_open ? '\u25BE' : '\u25B8'}
                    </span>
                    {row.name}
                  </button>
                </td>
                {row.cells.map((cell, n) => (
                  <CellView key={`${row.key}-${n}`} cell={cell} fill={column_fills(table.columns, n)} />
                ))}
              </tr>,
              is_open && (
                <tr key={`${row.key} bundles`} className="book-row">
                  <td colSpan={table.columns.length + 1}>
                    <BundleTable
                      heading={table.bundle_heading}
                      columns={table.bundle_columns}
                      bundles={row.bundles}
                      onOpen={onOpen}
                    />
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

export function CratesScreen({ generation, onOpen }: { generation: number; onOpen: (key: string) => void }) {
  const [sort, set_sort] = useState<CrateSort>({ by: 'per_coin', descending: false });
  const held = use_held<CrateAnswer>(() => crate_board(sort), [generation, sort], 'read the crates');
  return (
    <div className="screen">
      <header className="screen-head">
        <h1 className="screen-title">Crates</h1>
      </header>
      {held.kind === 'asking' && <AskingLine what="the crates" />}
      {held.kind === 'unreadable' && <ReadFailure what="crates" detail={held.detail} />}
      {held.kind === 'read' && held.answer.kind === 'empty' && <EmptyView empty={held.answer.empty} />}
      {held.kind === 'read' && held.answer.kind === 'ready' && (
        <section className="card">
          <div className="farm-bar">
            <span className="farm-count">{held.answer.board.says}</span>
          </div>
          <CrateTableView table={held.answer.board.table} sorting={{ sort, onSort: set_sort }} onOpen={onOpen} />
        </section>
      )}
    </div>
  );
}

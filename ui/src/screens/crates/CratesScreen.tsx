// The crate board: one row per crate, sorted by the column the player picks, each opening its bundles.
import { useState } from 'react';
import { crate_board } from '../../bridge/commands';
import { use_held } from '../../bridge/use_held';
import type { CrateAnswer, CrateBundle, CrateSort, CrateSortBy, CrateTable } from '../../records/farm';
import type { Heading } from '../../records/shared';
import { AskingLine, EmptyView, ReadFailure } from '../../widgets/blocks';
import { ItemLink } from '../../widgets/items';
import { OpenableTable } from '../../widgets/openable_table';
import { SortHeads, type Sorting } from '../../widgets/sort_head';
import { PlainTable, RowCells } from '../../widgets/table';

type BundleProps = { heading: Heading; columns: Heading[]; bundles: CrateBundle[]; onOpen: (key: string) => void };

export function BundleTable({ heading, columns, bundles, onOpen }: BundleProps) {
  return (
    <PlainTable className="table flip-table farm-drops" first={heading} columns={columns}>
      {bundles.map((bundle) => (
        <tr key={bundle.name}>
          <td className="col-item" title={bundle.name}>
            {bundle.kind === 'listed' ? (
              <ItemLink name={bundle.name} quality={bundle.quality} onOpen={() => onOpen(bundle.key)} />
            ) : (
              <span className="quiet">{bundle.name}</span>
            )}
          </td>
          <RowCells cells={bundle.cells} columns={columns} />
        </tr>
      ))}
    </PlainTable>
  );
}

type TableProps = { table: CrateTable; sorting: Sorting<CrateSortBy>; onOpen: (key: string) => void };

export function CrateTableView({ table, sorting, onOpen }: TableProps) {
  const heads = (
    <SortHeads
      label={table.crate_heading.label}
      hint={table.crate_heading.hint}
      head={table.crate_sort}
      sorting={sorting}
      columns={table.columns}
      sorts={table.sorts}
    />
  );
  return (
    <OpenableTable
      first={table.crate_fit}
      columns={table.columns}
      heads={heads}
      rows={table.rows}
      keyOf={(row) => row.key}
      opened={(row) => (
        <BundleTable
          heading={table.bundle_heading}
          columns={table.bundle_columns}
          bundles={row.bundles}
          onOpen={onOpen}
        />
      )}
    />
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

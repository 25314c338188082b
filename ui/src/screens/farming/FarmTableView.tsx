// The farm table: one row per mob, whose name opens its drops in a row below it.
import type { FarmDrop, FarmSortBy, FarmTable } from '../../records/farm';
import type { Heading } from '../../records/shared';
import { ItemLink } from '../../widgets/items';
import { OpenableTable } from '../../widgets/openable_table';
import { SortHeads, type Sorting } from '../../widgets/sort_head';
import { PlainTable, RowCells } from '../../widgets/table';

type DropProps = { heading: Heading; columns: Heading[]; drops: FarmDrop[]; onOpen: (key: string) => void };

export function DropTable({ heading, columns, drops, onOpen }: DropProps) {
  return (
    <PlainTable className="table flip-table farm-drops" first={heading} columns={columns}>
      {drops.map((drop) => (
        <tr key={drop.key}>
          <td className="col-item" title={drop.name}>
            <ItemLink name={drop.name} quality={drop.quality} onOpen={() => onOpen(drop.key)} />
          </td>
          <RowCells cells={drop.cells} columns={columns} />
        </tr>
      ))}
    </PlainTable>
  );
}

type TableProps = { table: FarmTable; sorting: Sorting<FarmSortBy>; onOpen: (key: string) => void };

export function FarmTableView({ table, sorting, onOpen }: TableProps) {
  const heads = (
    <SortHeads
      label={table.mob_heading}
      hint=""
      head={table.mob_sort}
      sorting={sorting}
      columns={table.columns}
      sorts={table.sorts}
    />
  );
  return (
    <OpenableTable
      first={table.mob_fit}
      columns={table.columns}
      heads={heads}
      rows={table.rows}
      keyOf={(row) => row.npc}
      opened={(row) => (
        <DropTable heading={table.drop_heading} columns={table.drop_columns} drops={row.drops} onOpen={onOpen} />
      )}
    />
  );
}

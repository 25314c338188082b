// The table whose rows open: each row's name is a button with a caret, and an opened row shows its content in
// a row under it spanning every column. One row is open at a time, held by the row's key, so it outlives
// answers that still hold that row.
import { Fragment, useState, type ReactNode } from 'react';
import type { Cell, Fit, Heading } from '../records/shared';
import { FittedTable, RowCells } from './table';

type Props<Row extends { name: string; cells: Cell[] }> = {
  first: Fit;
  columns: Heading[];
  heads: ReactNode;
  rows: Row[];
  keyOf: (row: Row) => string;
  opened: (row: Row) => ReactNode;
};

export function OpenableTable<Row extends { name: string; cells: Cell[] }>(props: Props<Row>) {
  const { first, columns, heads, rows, keyOf, opened } = props;
  const [open, set_open] = useState<string | undefined>(undefined);
  return (
    <div className="scroll-x">
      <FittedTable className="table flip-table" first={first} columns={columns} heads={heads}>
        {rows.map((row) => {
          const key = keyOf(row);
          const is_open = key === open;
          // The row and its opened row are keyed as one, so a new answer that moves the row moves them both
          // instead of mounting them afresh (which would ask the opened content again and drop the caret's focus).
          return (
            <Fragment key={key}>
              <tr className={is_open ? 'farm-row farm-row-open' : 'farm-row'}>
                <td className="col-item" title={row.name}>
                  <button
                    type="button"
                    className="farm-mob"
                    aria-expanded={is_open}
                    onClick={() => set_open(is_open ? undefined : key)}
                  >
                    <span className="farm-caret" aria-hidden="true">
                      {is_open ? '\u25BE' : '\u25B8'}
                    </span>
                    {row.name}
                  </button>
                </td>
                <RowCells cells={row.cells} columns={columns} />
              </tr>
              {is_open && (
                <tr className="book-row">
                  <td colSpan={columns.length + 1}>{opened(row)}</td>
                </tr>
              )}
            </Fragment>
          );
        })}
      </FittedTable>
    </div>
  );
}

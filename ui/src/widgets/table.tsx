// Tables drawn from Heading, Fit and Cell records: widths come only from each Fit, and a cell carries a hover
// title only when its column fills.
import type { CSSProperties, ReactNode } from 'react';
import type { Cell, Fit, Heading } from '../records/shared';
import { cell_class } from './classes';
import { FigureView, figure_words } from './money';

export function FitColumn({ fit }: { fit: Fit }) {
  if (fit.kind === 'fills') return <col />;
  return <col className="col-chars" style={{ '--chars': String(fit.chars) } as CSSProperties} />;
}

export function CellView({ cell, fill }: { cell: Cell; fill: boolean }) {
  return (
    <td className={cell_class[cell.tone]} title={fill ? figure_words(cell.figure) : undefined}>
      <FigureView figure={cell.figure} />
    </td>
  );
}

export function column_fills(columns: Heading[], n: number): boolean {
  const heading = columns[n];
  return heading !== undefined && heading.fit.kind === 'fills';
}

// A row's cells under the headings of their columns.
export function RowCells({ cells, columns }: { cells: Cell[]; columns: Heading[] }) {
  return cells.map((cell, n) => <CellView key={n} cell={cell} fill={column_fills(columns, n)} />);
}

type TableProps = { className: string; first: Fit; columns: Heading[]; heads: ReactNode; children: ReactNode };

// A fitted table whose first column names the rows and whose others follow the headings. The head row's cells
// come from the caller: plain, or sortable heads.
export function FittedTable({ className, first, columns, heads, children }: TableProps) {
  return (
    <table className={className}>
      <colgroup>
        <FitColumn fit={first} />
        {columns.map((column, n) => (
          <FitColumn key={`${column.label}-${n}`} fit={column.fit} />
        ))}
      </colgroup>
      <thead>
        <tr>{heads}</tr>
      </thead>
      <tbody>{children}</tbody>
    </table>
  );
}

type PlainProps = { className: string; first: Heading; columns: Heading[]; children: ReactNode };

// A fitted table whose heads are plain: each shows its label, with its hint as the title.
export function PlainTable({ className, first, columns, children }: PlainProps) {
  const heads = <PlainHeads first={first} columns={columns} />;
  return (
    <FittedTable className={className} first={first.fit} columns={columns} heads={heads}>
      {children}
    </FittedTable>
  );
}

export function PlainHeads({ first, columns }: { first: Heading; columns: Heading[] }) {
  return (
    <>
      <th title={first.hint}>{first.label}</th>
      {columns.map((column, n) => (
        <th key={`${column.label}-${n}`} title={column.hint}>
          {column.label}
        </th>
      ))}
    </>
  );
}

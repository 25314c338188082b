// Tables drawn from Heading, Fit and Cell records: widths come only from each Fit, and a cell carries a hover
// title only when its column fills.
import type { CSSProperties } from 'react';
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

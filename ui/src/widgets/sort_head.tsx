// The sortable head of the farm and crate tables. It shows the sort the page asked, not the answer's, so a
// click shows its new column and direction at once.
import type { Heading } from '../records/shared';

export type Sort<By extends string> = { by: By; descending: boolean };
export type Sorting<By extends string> = { sort: Sort<By>; onSort: (sort: Sort<By>) => void };
export type SortBy<By extends string> = { by: By; descending_first: boolean };

type Props<By extends string> = {
  label: string;
  hint: string;
  head: SortBy<By>;
  sorting: Sorting<By>;
};

export function SortHead<By extends string>({ label, hint, head, sorting }: Props<By>) {
  const { sort, onSort } = sorting;
  const current = sort.by === head.by;
  const aria_sort = !current ? 'none' : sort.descending ? 'descending' : 'ascending';
  const class_name = !current ? 'sort' : sort.descending ? 'sort sort-current' : 'sort sort-current sort-up';
  const next = { by: head.by, descending: current ? !sort.descending : head.descending_first };
  return (
    <th title={hint} aria-sort={aria_sort}>
      <button type="button" className={class_name} onClick={() => onSort(next)}>
        {label}
      </button>
    </th>
  );
}

type HeadsProps<By extends string> = Props<By> & { columns: Heading[]; sorts: SortBy<By>[] };

// A head row: the first column's sortable head, then each heading's, plain where it has no sort.
export function SortHeads<By extends string>({ label, hint, head, sorting, columns, sorts }: HeadsProps<By>) {
  return (
    <>
      <SortHead label={label} hint={hint} head={head} sorting={sorting} />
      {columns.map((column, n) => {
        const column_head = sorts[n];
        return column_head === undefined ? (
          <th key={`${column.label}-${n}`} title={column.hint}>
            {column.label}
          </th>
        ) : (
          <SortHead
            key={`${column.label}-${n}`}
            label={column.label}
            hint={column.hint}
            head={column_head}
            sorting={sorting}
          />
        );
      })}
    </>
  );
}

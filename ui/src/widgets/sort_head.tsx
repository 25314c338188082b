// The sortable head of the farm and crate tables. It shows the sort the page asked, not the answer's, so a
// click shows its new column and direction at once.
export type Sort<By extends string> = { by: By; descending: boolean };
export type Sorting<By extends string> = { sort: Sort<By>; onSort: (sort: Sort<By>) => void };

type Props<By extends string> = {
  label: string;
  hint: string;
  head: { by: By; descending_first: boolean };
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

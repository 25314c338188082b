// The farming filter the page sends: its first form, an edited bound and a cleared form.
import type { FarmBound, FarmField, FarmFilter, FarmKeep } from '../../records/farm';

export type FarmAsk = { filter: FarmFilter; keep: FarmKeep };

export function first_ask(): FarmAsk {
  return {
    filter: { zone: '', kind: 'any', mob: '', item: '', bounds: [], sort: { by: 'per_kill', descending: true } },
    keep: { kind: 'saved' },
  };
}

export function bound_of(filter: FarmFilter, field: FarmField): FarmBound {
  return filter.bounds.find((bound) => bound.field === field) ?? { field, from: '', to: '' };
}

// The edited bound goes last, once; the others keep their order.
export function put_bound(filter: FarmFilter, bound: FarmBound): FarmFilter {
  return { ...filter, bounds: [...filter.bounds.filter((kept) => kept.field !== bound.field), bound] };
}

export function cleared_filter(filter: FarmFilter): FarmFilter {
  return {
    zone: '',
    kind: 'any',
    mob: '',
    item: '',
    bounds: filter.bounds.map((bound) => ({ field: bound.field, from: '', to: '' })),
    sort: { ...filter.sort },
  };
}

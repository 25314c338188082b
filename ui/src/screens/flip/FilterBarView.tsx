// The filter bar: the time window, the range rows and the two menus. Every choice sends back what the
// service put in it; the page builds only the time-window ask.
import type { FilterBar, FiltersAsk, Show, Within } from '../../records/flip';
import { segment_class } from '../../widgets/classes';
import { FilterMenuControl, ShowMenuControl } from './menus';

export type Choose = {
  waiting: boolean;
  onShow: (show: Show) => void;
  onLimit: (within: Within) => void;
  onFilters: (filters: FiltersAsk) => void;
};

export function FilterBarView({ bar, choose }: { bar: FilterBar; choose: Choose }) {
  return (
    <div className="filters">
      <div className="filter-row">
        <span className="filter-label">{bar.within_label}</span>
        <div className="segmented" role="radiogroup" aria-label={bar.within_label}>
          {bar.within.map((choice) => (
            <button
              key={choice.within}
              type="button"
              role="radio"
              aria-checked={choice.state === 'current'}
              className={segment_class[choice.state]}
              onClick={() => choose.onLimit(choice.within)}
            >
              {choice.label}
            </button>
          ))}
        </div>
      </div>
      {bar.ranges.map((row) => (
        <div key={row.label} className="filter-row">
          <span className="filter-label" title={row.hint}>
            {row.label}
          </span>
          <div className="segmented" role="radiogroup" aria-label={row.label}>
            {row.choices.map((choice) => (
              <button
                key={choice.label}
                type="button"
                role="radio"
                aria-checked={choice.state === 'current'}
                className={segment_class[choice.state]}
                disabled={choose.waiting}
                onClick={() => choose.onFilters(choice.set)}
              >
                {choice.label}
              </button>
            ))}
          </div>
        </div>
      ))}
      <div className="filter-row">
        <span className="filter-label">{bar.show.label}</span>
        <div className="menu-row">
          <ShowMenuControl menu={bar.show} choose={choose} />
          <FilterMenuControl menu={bar.filters} choose={choose} />
        </div>
      </div>
    </div>
  );
}

// The show menu and the filter menu of the filter bar: a button that opens a panel, closed by a press outside
// it or by Escape.
import { useEffect, useRef, useState, type RefObject } from 'react';
import type { FilterMenu, Holds, ShowGroup, ShowLine, ShowMenu } from '../../records/flip';
import { tone_class } from '../../widgets/classes';
import { MoneyRun } from '../../widgets/money';
import type { Choose } from './FilterBarView';

// A hook: called once per render of a menu control, with that control's state.
export function close_on_outside(open: boolean, close: () => void, root: RefObject<HTMLElement | null>) {
  useEffect(() => {
    if (!open) return;
    const on_mouse_down = (event: MouseEvent) => {
      if (event.target instanceof Node && !root.current?.contains(event.target)) close();
    };
    const on_key_down = (event: KeyboardEvent) => {
      if (event.key === 'Escape') close();
    };
    document.addEventListener('mousedown', on_mouse_down);
    document.addEventListener('keydown', on_key_down);
    return () => {
      document.removeEventListener('mousedown', on_mouse_down);
      document.removeEventListener('keydown', on_key_down);
    };
  }, [open, close, root]);
}

export function MenuButton(props: { open: boolean; chosen: string; holds: string; onPress: () => void }) {
  const { open, chosen, holds, onPress } = props;
  return (
    <button
      type="button"
      className={open ? 'menu-button menu-button-open' : 'menu-button'}
      aria-haspopup="menu"
      aria-expanded={open}
      onClick={onPress}
    >
      <span className="menu-chosen">{chosen}</span>
      <span className="menu-holds">{holds}</span>
      <span className="menu-arrow" aria-hidden="true">
        ▾
      </span>
    </button>
  );
}

export function HoldsView({ holds }: { holds: Holds }) {
  switch (holds.kind) {
    case 'flips':
      return (
        <>
          <span className="show-count">{holds.count}</span>
          <span className="show-best">
            <MoneyRun money={holds.best} />
          </span>
        </>
      );
    case 'nothing':
      return <span className={`show-nothing ${tone_class[holds.tone]}`}>{holds.says}</span>;
    case 'soon':
      return (
        <span className="show-nothing">
          <span className="rail-soon">{holds.says}</span>
        </span>
      );
  }
}

type LineKind = 'all' | 'group' | 'tactic';
const show_line_class: Record<LineKind, string> = {
  all: 'show-line show-line-all',
  group: 'show-line show-line-group',
  tactic: 'show-line show-line-tactic',
};

export function ShowLineButton({ line, kind, onPick }: { line: ShowLine; kind: LineKind; onPick: (line: ShowLine) => void }) {
  const current = line.state === 'current';
  return (
    <button
      type="button"
      role="menuitemradio"
      aria-checked={current}
      className={current ? `${show_line_class[kind]} show-line-current` : show_line_class[kind]}
      onClick={() => onPick(line)}
    >
      <span className="show-line-label">{line.label}</span>
      <HoldsView holds={line.holds} />
    </button>
  );
}

type GroupProps = { group: ShowGroup; folded: boolean; onPick: (line: ShowLine) => void; onFold: (label: string) => void };

export function ShowGroupView({ group, folded, onPick, onFold }: GroupProps) {
  const label = group.line.label;
  return (
    <div className="show-group">
      <div className="show-group-head">
        {group.tactics.length > 0 ? (
          <button type="button" className="show-fold" aria-expanded={!folded} aria-label={label} onClick={() => onFold(label)}>
            {folded ? '▸' : '▾'}
          </button>
        ) : (
          <span className="show-fold" aria-hidden="true" />
        )}
        <ShowLineButton line={group.line} kind="group" onPick={onPick} />
      </div>
      {!folded &&
        group.tactics.map((tactic) => <ShowLineButton key={tactic.label} line={tactic} kind="tactic" onPick={onPick} />)}
    </div>
  );
}

type PanelProps = { menu: ShowMenu; folded: Set<string>; onPick: (line: ShowLine) => void; onFold: (label: string) => void };

export function ShowPanel({ menu, folded, onPick, onFold }: PanelProps) {
  return (
    <div className="menu-panel show-panel" role="menu" aria-label={menu.label}>
      <ShowLineButton line={menu.all} kind="all" onPick={onPick} />
      <div className="show-rule" />
      {menu.groups.map((group) => (
        <ShowGroupView
          key={group.line.label}
          group={group}
          folded={folded.has(group.line.label)}
          onPick={onPick}
          onFold={onFold}
        />
      ))}
    </div>
  );
}

function use_menu() {
  const [open, set_open] = useState(false);
  const root = useRef<HTMLDivElement>(null);
  const close = useRef(() => set_open(false)).current;
  close_on_outside(open, close, root);
  return { open, set_open, root };
}

export function ShowMenuControl({ menu, choose }: { menu: ShowMenu; choose: Choose }) {
  const { open, set_open, root } = use_menu();
  const [folded, set_folded] = useState<Set<string>>(() => new Set());
  const pick = (line: ShowLine) => {
    set_open(false);
    choose.onShow(line.show);
  };
  const fold = (label: string) =>
    set_folded((current) => {
      const next = new Set(current);
      if (!next.delete(label)) next.add(label);
      return next;
    });
  return (
    <div className="menu-control" ref={root}>
      <MenuButton open={open} chosen={menu.chosen} holds={menu.chosen_holds} onPress={() => set_open(!open)} />
      {open && <ShowPanel menu={menu} folded={folded} onPick={pick} onFold={fold} />}
    </div>
  );
}

export function FilterMenuControl({ menu, choose }: { menu: FilterMenu; choose: Choose }) {
  const { open, set_open, root } = use_menu();
  return (
    <div className="menu-control" ref={root}>
      <MenuButton open={open} chosen={menu.label} holds={menu.holds} onPress={() => set_open(!open)} />
      {open && (
        <div className="menu-panel filter-panel" role="menu" aria-label={menu.label}>
          <p className="filter-title">{menu.label}</p>
          {menu.lines.map((line) => {
            const on = line.state === 'on';
            return (
              <button
                key={line.filter}
                type="button"
                role="menuitemcheckbox"
                aria-checked={on}
                className={on ? 'filter-line filter-line-on' : 'filter-line'}
                disabled={choose.waiting}
                onClick={() => choose.onFilters(line.set)}
              >
                <span className="filter-box" aria-hidden="true">
                  {on ? '✓' : ''}
                </span>
                <span className="filter-name">{line.label}</span>
                <span className="filter-says">{line.says}</span>
              </button>
            );
          })}
        </div>
      )}
    </div>
  );
}

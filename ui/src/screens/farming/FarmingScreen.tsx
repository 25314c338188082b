// The farming board: the player edits a draft filter, every edit asks the service, and the answer is laid out.
import { useState } from 'react';
import { farm_board } from '../../bridge/commands';
import { use_held } from '../../bridge/use_held';
import type { FarmAnswer, FarmBoard, FarmFilter, FarmFilterRow } from '../../records/farm';
import { AskingLine, EmptyView, ReadFailure } from '../../widgets/blocks';
import { bound_of, cleared_filter, first_ask, put_bound, type FarmAsk } from './filter';
import { FarmTableView } from './FarmTableView';

type Edit = (filter: FarmFilter) => void;

function BoundRow({ row, filter, onEdit }: { row: FarmFilterRow; filter: FarmFilter; onEdit: Edit }) {
  const bound = bound_of(filter, row.field);
  const wrong = row.wrong !== '';
  const class_name = wrong ? 'farm-input farm-bound farm-wrong' : 'farm-input farm-bound';
  const title = wrong ? row.wrong : undefined;
  return (
    <>
      <span className="farm-label">{row.label}</span>
      <input
        type="text"
        className={class_name}
        value={bound.from}
        title={title}
        aria-label={`${row.label} from`}
        onChange={(event) => onEdit(put_bound(filter, { ...bound, from: event.target.value }))}
      />
      <span className="quiet">to</span>
      <input
        type="text"
        className={class_name}
        value={bound.to}
        title={title}
        aria-label={`${row.label} to`}
        onChange={(event) => onEdit(put_bound(filter, { ...bound, to: event.target.value }))}
      />
      <span className="farm-unit">{row.unit}</span>
    </>
  );
}

type FormProps = {
  board: FarmBoard;
  filter: FarmFilter;
  saved: boolean;
  onEdit: Edit;
  onSave: () => void;
  onOpen: (key: string) => void;
};

function FarmCard({ board, filter, saved, onEdit, onSave, onOpen }: FormProps) {
  const on_kind = (word: string) => {
    const choice = board.kinds.find((kind) => kind.kind === word);
    if (choice !== undefined) onEdit({ ...filter, kind: choice.kind });
  };
  return (
    <section className="card">
      <div className="farm-filters">
        {board.filters.map((row) => (
          <BoundRow key={row.field} row={row} filter={filter} onEdit={onEdit} />
        ))}
      </div>
      <div className="farm-bar">
        <label className="farm-field">
          <span className="farm-label">{board.mob_heading}</span>
          <input
            type="text"
            className="farm-input farm-mob-name"
            value={filter.mob}
            aria-label={board.mob_heading}
            onChange={(event) => onEdit({ ...filter, mob: event.target.value })}
          />
        </label>
        <label className="farm-field">
          <span className="farm-label">{board.item_heading}</span>
          <input
            type="text"
            className="farm-input farm-mob-name"
            value={filter.item}
            aria-label={board.item_heading}
            onChange={(event) => onEdit({ ...filter, item: event.target.value })}
          />
        </label>
        <label className="farm-field">
          <span className="farm-label">{board.zone_heading}</span>
          <select
            className="farm-input farm-zone"
            value={filter.zone}
            onChange={(event) => onEdit({ ...filter, zone: event.target.value })}
          >
            {board.zones.map((zone) => (
              <option key={zone.zone} value={zone.zone}>
                {zone.said}
              </option>
            ))}
          </select>
        </label>
        <label className="farm-field">
          <span className="farm-label">{board.kind_heading}</span>
          <select className="farm-input farm-kind" value={filter.kind} onChange={(event) => on_kind(event.target.value)}>
            {board.kinds.map((kind) => (
              <option key={kind.kind} value={kind.kind}>
                {kind.said}
              </option>
            ))}
          </select>
        </label>
        <button type="button" className="segment" onClick={() => onEdit(cleared_filter(board.filter))}>
          Clear
        </button>
        <button type="button" className="button" onClick={onSave}>
          {saved ? 'Saved' : 'Save'}
        </button>
        <span className="farm-count">{board.says}</span>
      </div>
      {board.list.kind === 'none' ? (
        <p className="quiet">{board.list.says}</p>
      ) : (
        <FarmTableView
          table={board.list.table}
          sorting={{ sort: filter.sort, onSort: (sort) => onEdit({ ...filter, sort }) }}
          onOpen={onOpen}
        />
      )}
    </section>
  );
}

export function FarmingScreen({ generation, onOpen }: { generation: number; onOpen: (key: string) => void }) {
  const [ask, set_ask] = useState<FarmAsk>(first_ask);
  const [draft, set_draft] = useState<FarmFilter | undefined>(undefined);
  const held = use_held<FarmAnswer>(() => farm_board(ask.filter, ask.keep), [generation, ask], 'read the farming board');

  // Every edit and every Save is a new ask object, so it asks even when nothing changed.
  const edit = (filter: FarmFilter) => {
    set_draft(filter);
    set_ask({ filter, keep: { kind: 'asked' } });
  };
  const save = (filter: FarmFilter) => {
    set_draft(filter);
    set_ask({ filter, keep: { kind: 'save' } });
  };

  const board = held.kind === 'read' && held.answer.kind === 'ready' ? held.answer.board : undefined;
  const filter = draft ?? board?.filter;
  return (
    <div className="screen">
      <header className="screen-head">
        <h1 className="screen-title">Farming</h1>
      </header>
      {held.kind === 'asking' && <AskingLine what="the farmable mobs" />}
      {held.kind === 'unreadable' && <ReadFailure what="farming" detail={held.detail} />}
      {held.kind === 'read' && held.answer.kind === 'empty' && <EmptyView empty={held.answer.empty} />}
      {board !== undefined && filter !== undefined && (
        <FarmCard
          board={board}
          filter={filter}
          saved={ask.keep.kind === 'save'}
          onEdit={edit}
          onSave={() => save(filter)}
          onOpen={onOpen}
        />
      )}
    </div>
  );
}

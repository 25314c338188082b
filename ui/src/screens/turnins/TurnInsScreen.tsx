// The turn-in board: sort and show choices over the quest table, whose rows open to show where the items drop.
import { useState } from 'react';
import { turnin_board, turnin_sources } from '../../bridge/commands';
import { use_held } from '../../bridge/use_held';
import type {
  TurnInAnswer,
  TurnInAsk,
  TurnInBoard,
  TurnInSources,
  TurnInSourcesAnswer,
  TurnInTable,
} from '../../records/writ';
import { AskingLine, EmptyView, ReadFailure } from '../../widgets/blocks';
import { ChoiceGroup } from '../../widgets/choices';
import { ItemLink } from '../../widgets/items';
import { CellView, FitColumn, column_fills } from '../../widgets/table';

type Open = (key: string) => void;

export function SourcesTableView({ sources, onOpen }: { sources: TurnInSources; onOpen: Open }) {
  return (
    <>
      <p className="farm-count">{sources.says}</p>
      <table className="table flip-table farm-drops">
        <colgroup>
          <FitColumn fit={sources.item_heading.fit} />
          {sources.columns.map((column) => (
            <FitColumn key={column.label} fit={column.fit} />
          ))}
        </colgroup>
        <thead>
          <tr>
            <th title={sources.item_heading.hint}>{sources.item_heading.label}</th>
            {sources.columns.map((column) => (
              <th key={column.label} title={column.hint}>
                {column.label}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {sources.rows.map((row, at) => (
            // One item may drop in several places, so its key alone does not tell rows apart.
            <tr key={`${row.key}-${at}`}>
              <td className="col-item" title={row.item}>
                <ItemLink name={row.item} quality={row.quality} onOpen={() => onOpen(row.key)} />
              </td>
              {row.cells.map((cell, n) => (
                <CellView key={`${row.key}-${at}-${n}`} cell={cell} fill={column_fills(sources.columns, n)} />
              ))}
            </tr>
          ))}
        </tbody>
      </table>
    </>
  );
}

// Mounted at each opening of a quest, so each opening asks once; a market change does not ask again.
function SourcesView({ quest, onOpen }: { quest: string; onOpen: Open }) {
  const held = use_held<TurnInSourcesAnswer>(() => turnin_sources(quest), [quest], 'read where the items drop');
  switch (held.kind) {
    case 'asking':
      return <AskingLine what="where the items drop" />;
    case 'unreadable':
      return <ReadFailure what="drop table" detail={held.detail} />;
    case 'read':
      return held.answer.kind === 'gone' ? (
        <p className="quiet">{held.answer.says}</p>
      ) : (
        <SourcesTableView sources={held.answer.sources} onOpen={onOpen} />
      );
  }
}

export function QuestTableView({ table, onOpen }: { table: TurnInTable; onOpen: Open }) {
  // Held by the quest, so it outlives boards that still hold that quest.
  const [open, set_open] = useState<string | undefined>(undefined);
  return (
    <div className="scroll-x">
      <table className="table flip-table">
        <colgroup>
          <FitColumn fit={table.quest_heading.fit} />
          {table.columns.map((column, n) => (
            <FitColumn key={`${column.label}-${n}`} fit={column.fit} />
          ))}
        </colgroup>
        <thead>
          <tr>
            <th title={table.quest_heading.hint}>{table.quest_heading.label}</th>
            {table.columns.map((column, n) => (
              <th key={`${column.label}-${n}`} title={column.hint}>
                {column.label}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {table.rows.map((row) => {
            const is_open = row.quest === open;
            return [
              <tr key={row.quest} className={is_open ? 'farm-row farm-row-open' : 'farm-row'}>
                <td className="col-item" title={row.name}>
                  <button
                    type="button"
                    className="farm-mob"
                    aria-expanded={is_open}
                    onClick={() => set_open(is_open ? undefined : row.quest)}
                  >
                    <span className="farm-caret" aria-hidden="true">
                      {is_open ? '\u25BE' : '\u25B8'}
                    </span>
                    {row.name}
                  </button>
                </td>
                {row.cells.map((cell, n) => (
                  <CellView key={`${row.quest}-${n}`} cell={cell} fill={column_fills(table.columns, n)} />
                ))}
              </tr>,
              is_open && (
                <tr key={`${row.quest} drops`} className="book-row">
                  <td colSpan={table.columns.length + 1}>
                    <SourcesView quest={row.quest} onOpen={onOpen} />
                  </td>
                </tr>
              ),
            ];
          })}
        </tbody>
      </table>
    </div>
  );
}

type BoardProps = { board: TurnInBoard; ask: TurnInAsk; onAsk: (ask: TurnInAsk) => void; onOpen: Open };

function TurnInBoardView({ board, ask, onAsk, onOpen }: BoardProps) {
  return (
    <section className="card">
      <div className="farm-bar">
        <ChoiceGroup
          label={board.sort_label}
          choices={board.sorts.map((choice) => ({ ...choice, word: choice.sort }))}
          onChoose={(sort) => onAsk({ sort, show: ask.show })}
        />
        <ChoiceGroup
          label={board.show_label}
          choices={board.shows.map((choice) => ({ ...choice, word: choice.show }))}
          onChoose={(show) => onAsk({ sort: ask.sort, show })}
        />
        <span className="farm-count">{board.says}</span>
      </div>
      <QuestTableView table={board.table} onOpen={onOpen} />
    </section>
  );
}

export function TurnInsScreen({ generation, onOpen }: { generation: number; onOpen: Open }) {
  const [ask, set_ask] = useState<TurnInAsk>({ sort: 'most_traded', show: 'listed' });
  const held = use_held<TurnInAnswer>(() => turnin_board(ask.sort, ask.show), [generation, ask], 'read the turn-ins');
  return (
    <div className="screen">
      <header className="screen-head">
        <h1 className="screen-title">Turn-ins</h1>
      </header>
      {held.kind === 'asking' && <AskingLine what="the turn-ins" />}
      {held.kind === 'unreadable' && <ReadFailure what="turn-ins" detail={held.detail} />}
      {held.kind === 'read' && held.answer.kind === 'empty' && <EmptyView empty={held.answer.empty} />}
      {held.kind === 'read' && held.answer.kind === 'ready' && (
        <TurnInBoardView board={held.answer.board} ask={ask} onAsk={set_ask} onOpen={onOpen} />
      )}
    </div>
  );
}

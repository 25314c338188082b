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
import { OpenableTable } from '../../widgets/openable_table';
import { PlainHeads, PlainTable, RowCells } from '../../widgets/table';

type Open = (key: string) => void;

export function SourcesTableView({ sources, onOpen }: { sources: TurnInSources; onOpen: Open }) {
  return (
    <>
      <p className="farm-count">{sources.says}</p>
      <PlainTable className="table flip-table farm-drops" first={sources.item_heading} columns={sources.columns}>
        {sources.rows.map((row, at) => (
          // One item may drop in several places, so its key alone does not tell rows apart.
          <tr key={`${row.key}-${at}`}>
            <td className="col-item" title={row.item}>
              <ItemLink name={row.item} quality={row.quality} onOpen={() => onOpen(row.key)} />
            </td>
            <RowCells cells={row.cells} columns={sources.columns} />
          </tr>
        ))}
      </PlainTable>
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
  return (
    <OpenableTable
      first={table.quest_heading.fit}
      columns={table.columns}
      heads={<PlainHeads first={table.quest_heading} columns={table.columns} />}
      rows={table.rows}
      keyOf={(row) => row.quest}
      opened={(row) => <SourcesView quest={row.quest} onOpen={onOpen} />}
    />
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

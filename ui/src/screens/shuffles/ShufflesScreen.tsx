// Shuffles: the board of the best shuffles and the professions, or one profession's page of shuffle cards.
import { useState, type KeyboardEvent } from 'react';
import { shuffle_board, shuffle_profession } from '../../bridge/commands';
import { use_held } from '../../bridge/use_held';
import type { Profession } from '../../records/shared';
import type { ProfessionAnswer, ProfessionSort, ShuffleAnswer, TopShuffles } from '../../records/shuffle';
import { AskingLine, EmptyView, HowDetails, ReadFailure } from '../../widgets/blocks';
import { art_class, pays_class, segment_class, tone_class } from '../../widgets/classes';
import { ItemName } from '../../widgets/items';
import { FigureView } from '../../widgets/money';
import { ShuffleCardView } from './ShuffleCardView';

export type ShufflesView = { kind: 'board' } | { kind: 'profession'; profession: Profession; sort: ProfessionSort };

type Pick = (profession: Profession) => void;

export function TopShufflesCard({ top, onPick }: { top: TopShuffles; onPick: Pick }) {
  return (
    <section className="card top-shuffles">
      <h2 className="card-title">{top.title}</h2>
      {top.rows.length === 0 ? (
        <p className="screen-sub">{top.none}</p>
      ) : (
        <div className="top-scroll">
          <table className="table">
            <thead>
              <tr>
                {top.headings.map((heading) => (
                  <th key={heading}>{heading}</th>
                ))}
              </tr>
            </thead>
            <tbody>
              {top.rows.map((row) => {
                const on_key = (event: KeyboardEvent<HTMLTableRowElement>) => {
                  if (event.key === 'Enter') onPick(row.profession);
                };
                return (
                  <tr key={row.key} className="pick" tabIndex={0} onClick={() => onPick(row.profession)} onKeyDown={on_key}>
                    <td>
                      <ItemName name={row.name} quality={row.quality} />
                    </td>
                    <td>
                      {row.needs.map((need) => (
                        <span key={need} className="chip tone-plain">
                          {need}
                        </span>
                      ))}
                    </td>
                    <td className={tone_class[row.recipe_tone]}>{row.recipe_from}</td>
                    <td className="cell">
                      <FigureView figure={row.recipe_price} />
                    </td>
                    <td className="cell">
                      <FigureView figure={row.materials} />
                    </td>
                    <td className="cell">
                      <FigureView figure={row.keep} />
                    </td>
                    <td className="cell tone-gold">
                      <FigureView figure={row.profit} />
                    </td>
                    <td className="cell">{row.sold}</td>
                  </tr>
                );
              })}
            </tbody>
          </table>
        </div>
      )}
    </section>
  );
}

export function ShuffleBoardView({ generation, onPick }: { generation: number; onPick: Pick }) {
  const held = use_held<ShuffleAnswer>(shuffle_board, [generation], 'read the shuffles');
  return (
    <div className="screen">
      {held.kind === 'asking' && <AskingLine what="the shuffles" />}
      {held.kind === 'unreadable' && <ReadFailure what="shuffles" detail={held.detail} />}
      {held.kind === 'read' && held.answer.kind === 'empty' && <EmptyView empty={held.answer.empty} />}
      {held.kind === 'read' && held.answer.kind === 'ready' && (
        <>
          <header className="screen-head">
            <h1 className="screen-title">{held.answer.board.title}</h1>
            <p className="screen-sub">{held.answer.board.says}</p>
          </header>
          <TopShufflesCard top={held.answer.board.top} onPick={onPick} />
          <div className="cat-grid">
            {held.answer.board.cards.map((card) => (
              <button
                key={card.profession}
                type="button"
                className={`${pays_class[card.pays]} ${art_class[card.profession]}`}
                onClick={() => onPick(card.profession)}
              >
                <span className="cat-art" aria-hidden="true" />
                <span className="cat-shade" aria-hidden="true" />
                <span className="cat-text">
                  <span className="cat-name">{card.name}</span>
                  <span className="cat-count">{card.holds}</span>
                </span>
              </button>
            ))}
          </div>
        </>
      )}
    </div>
  );
}

type PageProps = {
  generation: number;
  profession: Profession;
  sort: ProfessionSort;
  onSort: (sort: ProfessionSort) => void;
  onBack: () => void;
};

export function ProfessionPageView({ generation, profession, sort, onSort, onBack }: PageProps) {
  const held = use_held<ProfessionAnswer>(
    () => shuffle_profession(profession, sort),
    [generation, profession, sort],
    "read a profession's shuffles",
  );
  if (held.kind !== 'read' || held.answer.kind === 'empty') {
    return (
      <div className="screen">
        {held.kind === 'asking' && <AskingLine what="the shuffles" />}
        {held.kind === 'unreadable' && <ReadFailure what="shuffles" detail={held.detail} />}
        {held.kind === 'read' && held.answer.kind === 'empty' && <EmptyView empty={held.answer.empty} />}
      </div>
    );
  }
  const page = held.answer.page;
  return (
    <div className="screen">
      <button type="button" className="back" onClick={onBack}>
        {`\u2039 ${page.back}`}
      </button>
      <header className={`banner ${art_class[page.profession]}`}>
        <span className="banner-art" aria-hidden="true" />
        <span className="banner-shade" aria-hidden="true" />
        <div>
          <h1 className="screen-title">{page.name}</h1>
          <p className="screen-sub">{page.says}</p>
        </div>
        <div className="segmented">
          <span className="segmented-label">{page.sort_label}</span>
          {page.sorts.map((choice) => (
            <button key={choice.sort} type="button" className={segment_class[choice.state]} onClick={() => onSort(choice.sort)}>
              {choice.label}
            </button>
          ))}
        </div>
      </header>
      {page.shuffles.kind === 'none' ? (
        <p className="quiet">{page.shuffles.says}</p>
      ) : (
        <div className="shuffles">
          {page.shuffles.cards.map((card) => (
            <ShuffleCardView key={card.key} card={card} />
          ))}
        </div>
      )}
      <HowDetails sections={page.how} />
    </div>
  );
}

export function ShufflesScreen({ generation }: { generation: number }) {
  const [view, set_view] = useState<ShufflesView>({ kind: 'board' });
  if (view.kind === 'board') {
    return (
      <ShuffleBoardView
        generation={generation}
        onPick={(profession) => set_view({ kind: 'profession', profession, sort: 'most_each' })}
      />
    );
  }
  return (
    <ProfessionPageView
      generation={generation}
      profession={view.profession}
      sort={view.sort}
      onSort={(sort) => set_view({ ...view, sort })}
      onBack={() => set_view({ kind: 'board' })}
    />
  );
}

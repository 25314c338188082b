// The blocks every board shows: tiles, its head, and its waiting, empty and failure states.
import type { EmptyState, HowSection, StatTile } from '../records/shared';
import { tile_class, tone_class } from './classes';
import { FigureView } from './money';

export function TileRow({ tiles }: { tiles: StatTile[] }) {
  return (
    <section className="tiles">
      {tiles.map((tile) => (
        <div key={tile.label} className={tile_class[tile.tone]}>
          <span className="tile-label">{tile.label}</span>
          <span className="tile-value">
            <FigureView figure={tile.value} />
          </span>
          <span className={`tile-delta ${tone_class[tile.tone]}`}>{tile.delta}</span>
        </div>
      ))}
    </section>
  );
}

export function ScreenHead({ title, sub }: { title: string; sub: string }) {
  return (
    <header className="screen-head">
      <h1 className="screen-title">{title}</h1>
      <p className="screen-sub">{sub}</p>
    </header>
  );
}

export function EmptyView({ empty }: { empty: EmptyState }) {
  return (
    <section className="empty">
      <h2 className="empty-title">{empty.title}</h2>
      <p>{empty.body}</p>
      <ol className="empty-steps">
        {empty.steps.map((step) => (
          <li key={step}>{step}</li>
        ))}
      </ol>
    </section>
  );
}

export function AskingLine({ what }: { what: string }) {
  return <p className="asking">{`Reading ${what}\u2026`}</p>;
}

export function ReadFailure({ what, detail }: { what: string; detail: string }) {
  return (
    <section className="broke">
      <p className="broke-title">{`The ${what} could not be read.`}</p>
      <p className="quiet">{detail}</p>
    </section>
  );
}

export function HowDetails({ sections }: { sections: HowSection[] }) {
  return (
    <details className="how">
      <summary>How is this worked out?</summary>
      {sections.map((section) => (
        <div key={section.title} className="how-section">
          <h3 className="how-title">{section.title}</h3>
          <ul className="method">
            {section.lines.map((line) => (
              <li key={line}>{line}</li>
            ))}
          </ul>
        </div>
      ))}
    </details>
  );
}

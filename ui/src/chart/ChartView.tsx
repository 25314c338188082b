// The market card of the item page. The service computes every coordinate: numbers go into a 0..100 drawing
// box, length texts go unchanged into custom properties that the style sheet turns into positions.
import type { CSSProperties } from 'react';
import type { DataTable, HoverColumn, MarketChartView, Panel } from '../records/item';
import { hover_column_class, slot_class, tone_class } from '../widgets/classes';
import { FigureView } from '../widgets/money';

const lengths = (values: Record<string, string>) => values as CSSProperties;

export function panel_class(panel: Panel): string {
  return panel.marks.kind === 'lines' ? 'panel-box' : 'panel-box panel-bars';
}

export function PanelPlot({ panel }: { panel: Panel }) {
  const marks = panel.marks;
  return (
    <div className={panel_class(panel)}>
      <div className="panel-head">
        <span className="panel-title">{panel.title}</span>
        {panel.legend.map((key) => (
          <span key={key.name} className="legend-key">
            <span className={`legend-line ${slot_class[key.slot]}`} />
            {key.name}
          </span>
        ))}
      </div>
      <div className="plot">
        <svg viewBox="0 0 100 100" preserveAspectRatio="none" aria-hidden="true">
          {panel.y_ticks.map((tick) => (
            <line key={tick.label} className="grid-line" x1={0} x2={100} y1={tick.at} y2={tick.at} />
          ))}
          {marks.kind === 'lines' &&
            marks.series.map((series) => (
              <polyline key={series.name} className={`series ${slot_class[series.slot]}`} points={series.points} />
            ))}
        </svg>
        {marks.kind === 'bars' &&
          marks.bars.map((bar) => (
            <span
              key={`${bar.left}-${bar.slot}`}
              className={`flow-bar ${slot_class[bar.slot]}`}
              style={lengths({ '--left': bar.left, '--width': bar.width, '--top': bar.top, '--height': bar.height })}
            />
          ))}
      </div>
    </div>
  );
}

export function HoverTip({ column }: { column: HoverColumn }) {
  return (
    <div
      className={hover_column_class[column.side]}
      tabIndex={0}
      style={lengths({ '--left': column.left, '--width': column.width, '--line': column.line })}
    >
      <span className="hover-line" />
      <span className="tip">
        <span className="tip-head">{column.heading}</span>
        {column.lines.map((line) => (
          <span key={line.name} className="tip-row">
            <span className={`legend-line ${slot_class[line.slot]}`} />
            <span>
              <span className="tip-value">
                <FigureView figure={line.value} />
              </span>
              <span className="tip-name">{line.name}</span>
            </span>
          </span>
        ))}
      </span>
    </div>
  );
}

export function NumbersTable({ table }: { table: DataTable }) {
  return (
    <details className="numbers">
      <summary>Show the numbers</summary>
      <div className="scroll-x">
        <table className="table">
          <thead>
            <tr>
              {table.head.map((head) => (
                <th key={head}>{head}</th>
              ))}
            </tr>
          </thead>
          <tbody>
            {table.rows.map((row, at) => (
              <tr key={at}>
                {row.cells.map((figure, place) => (
                  <td key={place} className="num">
                    <FigureView figure={figure} />
                  </td>
                ))}
              </tr>
            ))}
          </tbody>
        </table>
      </div>
    </details>
  );
}

export function ChartView({ view }: { view: MarketChartView }) {
  if (view.kind === 'waiting') {
    return (
      <section className="card">
        <div className="card-head">
          <h2 className="card-title">{view.title}</h2>
        </div>
        <p className="waiting">{view.says}</p>
      </section>
    );
  }
  const chart = view.chart;
  return (
    <section className="card">
      <div className="card-head">
        <h2 className="card-title">{chart.title}</h2>
      </div>
      <p className={`verdict ${tone_class[chart.verdict.tone]}`}>{chart.verdict.says}</p>
      <figure className="chart">
        <div className="market-frame" role="img" aria-label={chart.title}>
          <div className="market-axis">
            {chart.panels.map((panel) => (
              <div key={panel.title} className={panel_class(panel)}>
                <span />
                <div className="y-labels">
                  {panel.y_ticks.map((tick) => (
                    <span key={tick.label} className="y-label" style={lengths({ '--at': tick.place })}>
                      {tick.label}
                    </span>
                  ))}
                </div>
              </div>
            ))}
          </div>
          <div className="market-plots">
            {chart.panels.map((panel) => (
              <PanelPlot key={panel.title} panel={panel} />
            ))}
            <div className="market-hover">
              {chart.columns.map((column, at) => (
                <HoverTip key={at} column={column} />
              ))}
            </div>
          </div>
          <div className="market-ends">
            {chart.panels.map((panel) => (
              <div key={panel.title} className={panel_class(panel)}>
                <span />
                <div className="end-labels">
                  {panel.end_labels.map((label) => (
                    <span key={label.text} className="end-label" style={lengths({ '--at': label.top })}>
                      {label.text}
                    </span>
                  ))}
                </div>
              </div>
            ))}
          </div>
          <div className="x-labels">
            {chart.x_ticks.map((tick, at) => (
              <span key={at} className="x-label" style={lengths({ '--at': tick.place })}>
                {tick.label}
              </span>
            ))}
          </div>
        </div>
        <NumbersTable table={chart.table} />
      </figure>
    </section>
  );
}

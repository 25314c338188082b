// The item's game tooltip, with its own ask; a market change does not ask it again.
import { use_held } from '../bridge/use_held';
import { item_tooltip } from '../bridge/commands';
import type { TooltipAnswer } from '../records/item';
import { quality_class, tooltip_line_class } from '../widgets/classes';
import { MoneyRun } from '../widgets/money';

export function TooltipCard({ itemKey }: { itemKey: string }) {
  const held = use_held<TooltipAnswer>(() => item_tooltip(itemKey), [itemKey], 'read a tooltip', true);
  if (held.kind === 'asking') {
    return <section className="tooltip-card tooltip-waiting">Reading the tooltip from Wowhead…</section>;
  }
  if (held.kind === 'unreadable') {
    return (
      <section className="tooltip-card tooltip-waiting">{`The tooltip could not be read: ${held.detail}`}</section>
    );
  }
  if (held.answer.kind === 'missing') {
    return <section className="tooltip-card tooltip-waiting">{held.answer.says}</section>;
  }
  const tooltip = held.answer.tooltip;
  return (
    <section className="tooltip-card" aria-label="Tooltip">
      <p className={`tooltip-name ${quality_class[tooltip.quality]}`}>{tooltip.name}</p>
      {tooltip.lines.map((line, at) =>
        line.kind === 'text' ? (
          <p key={`${at}-${line.left}`} className={tooltip_line_class[line.tone]}>
            <span>{line.left}</span>
            <span className="tooltip-right">{line.right}</span>
          </p>
        ) : (
          <p key={`${at}-${line.label}`} className="tooltip-line">
            <span>
              {line.label} <MoneyRun money={line.money} />
            </span>
          </p>
        ),
      )}
      <p className="tooltip-source">{tooltip.source}</p>
    </section>
  );
}

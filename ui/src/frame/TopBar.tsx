import type { Hearing } from '../bridge/ask';
import type { Standing } from '../records/frame';
import { Brand } from '../gate/GateView';
import { tone_class } from '../widgets/classes';

export function StandingLine({ held }: { held: Hearing<Standing> }) {
  if (held.kind === 'asking') return <span className="standing">Reading your scans…</span>;
  if (held.kind === 'unreadable') return <span className="standing tone-down">{held.detail}</span>;
  const standing = held.value;
  return (
    <span className="standing">
      <span className={`standing-dot ${tone_class[standing.tone]}`} />
      <span className="standing-place">{standing.place}</span>
      <span>{standing.last}</span>
      <span>{standing.held}</span>
    </span>
  );
}

export function TopBar({ held }: { held: Hearing<Standing> }) {
  return (
    <header className="bar">
      <Brand />
      <div className="gate-who">
        <StandingLine held={held} />
      </div>
    </header>
  );
}

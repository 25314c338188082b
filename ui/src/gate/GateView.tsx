// The gate page: the sign-in door and its states, around the brand bar.
import type { ReactNode } from 'react';
import type { Hearing } from '../bridge/ask';
import type { AccessAnswer, Door } from '../records/gate';

export type GateActs = { signIn: () => void; signOut: () => void; recheck: () => void };

export function Brand() {
  return (
    <div className="brand">
      <span className="brand-mark" aria-hidden="true" />
      <span className="wordmark">TAVIK</span>
      <span className="eyebrow">Corvantel</span>
    </div>
  );
}

export function GateFrame({ children }: { children: ReactNode }) {
  return (
    <div className="app gate">
      <header className="bar">
        <Brand />
      </header>
      <main className="stage">{children}</main>
    </div>
  );
}

function GateMark() {
  return <span className="gate-mark" aria-hidden="true" />;
}

export function GateSays({ says }: { says: string | null }) {
  return says === null ? null : <p className="gate-says">{says}</p>;
}

export function GateLink({ says, onPress }: { says: string; onPress: () => void }) {
  return (
    <button type="button" className="gate-link" onClick={onPress}>
      {says}
    </button>
  );
}

export function GateDoor(props: {
  door: Door;
  says: string | null;
  busy: boolean;
  onPress: () => void;
  after?: ReactNode;
}) {
  const { door, says, busy, onPress, after } = props;
  return (
    <div className="gate-door">
      <GateMark />
      <h1 className="gate-title">{door.title}</h1>
      <p className="gate-lead">{door.lead}</p>
      <button type="button" className="button gate-press" disabled={busy} onClick={onPress}>
        {door.press}
      </button>
      <GateSays says={says} />
      <p className="gate-fine">{door.fine}</p>
      {after}
    </div>
  );
}

function GateContent({ held, acts }: { held: Hearing<AccessAnswer>; acts: GateActs }) {
  if (held.kind === 'asking') {
    return (
      <div className="gate-door">
        <GateMark />
      </div>
    );
  }
  if (held.kind === 'unreadable') {
    return (
      <div className="gate-door">
        <GateMark />
        <p className="gate-says">{held.detail}</p>
      </div>
    );
  }
  const answer = held.value;
  switch (answer.gate) {
    case 'signed_out':
      return <GateDoor door={answer.door} says={answer.says} busy={false} onPress={acts.signIn} />;
    case 'signing_in':
      return (
        <GateDoor
          door={answer.door}
          says={answer.says}
          busy={true}
          onPress={acts.signIn}
          after={
            <div className="gate-links">
              <GateLink says={answer.cancel} onPress={acts.signOut} />
            </div>
          }
        />
      );
    case 'unreachable':
      return (
        <div className="gate-door">
          <GateMark />
          <p className="gate-says">{answer.says}</p>
          <button type="button" className="button gate-press" onClick={acts.recheck}>
            {answer.retry}
          </button>
          <div className="gate-links">
            <GateLink says={answer.sign_out} onPress={acts.signOut} />
          </div>
        </div>
      );
    case 'open':
      // The screen shows the frame for an open answer; the gate page never lays one out.
      return (
        <div className="gate-door">
          <GateMark />
        </div>
      );
  }
}

export function GateView({ held, acts }: { held: Hearing<AccessAnswer>; acts: GateActs }) {
  return (
    <GateFrame>
      <GateContent held={held} acts={acts} />
    </GateFrame>
  );
}

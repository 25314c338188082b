// A row of the service's choices: the answer marks the current one, and a press sends back the pressed word.
import type { ChoiceState } from '../records/shared';
import { segment_class } from './classes';

export type Choice<W extends string> = { word: W; label: string; state: ChoiceState };
type GroupProps<W extends string> = { label: string; choices: Choice<W>[]; onChoose: (word: W) => void };

export function ChoiceGroup<W extends string>({ label, choices, onChoose }: GroupProps<W>) {
  return (
    <div className="segmented" role="radiogroup" aria-label={label}>
      <span className="segmented-label">{label}</span>
      {choices.map((choice) => (
        <button
          key={choice.word}
          type="button"
          role="radio"
          aria-checked={choice.state === 'current'}
          className={segment_class[choice.state]}
          onClick={() => onChoose(choice.word)}
        >
          {choice.label}
        </button>
      ))}
    </div>
  );
}

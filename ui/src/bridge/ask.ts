// The request model's pieces: what one call gives (Heard), what a screen holds (Held), and how failures are
// turned into text and reported.
import { client_broke } from './commands';

export type Heard<T> = { kind: 'answered'; value: T } | { kind: 'unreadable'; detail: string };
export type Held<T> = { kind: 'asking' } | { kind: 'read'; answer: T } | { kind: 'unreadable'; detail: string };
export type Hearing<T> = { kind: 'asking' } | Heard<T>;

export const asking = { kind: 'asking' } as const;

export class Unheard extends Error {
  constructor(message: string) {
    super(message);
    this.name = 'Unheard';
  }
}

export function text_form(value: unknown): string {
  try {
    return String(value);
  } catch {
    return Object.prototype.toString.call(value);
  }
}

export function error_detail(failure: unknown): string {
  if (typeof failure === 'string') return failure;
  if (typeof failure === 'object' && failure !== null && 'detail' in failure && typeof failure.detail === 'string') {
    return failure.detail;
  }
  return text_form(failure);
}

export function ask_command<T>(call: Promise<unknown>): Promise<Heard<T>> {
  return call.then(
    (value) => ({ kind: 'answered', value: value as T }),
    (failure) => ({ kind: 'unreadable', detail: error_detail(failure) }),
  );
}

export function held_of<T>(heard: Heard<T>): Held<T> {
  return heard.kind === 'answered' ? { kind: 'read', answer: heard.value } : heard;
}

// A failure of a promise nobody awaits becomes an unhandled rejection, which start-up reports.
export function watch_call(promise: Promise<unknown>, what: string): void {
  void promise.catch((failure: unknown) => {
    throw new Unheard(`${what}: ${text_form(failure)}`);
  });
}

export function report_broke(detail: string): void {
  client_broke('error', detail).catch((failure: unknown) => {
    console.error('the shell did not take a report', detail, failure);
  });
}

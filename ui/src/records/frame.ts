// The program's own records: the standing of the top bar and the failure every command may end in.
import type { Tone } from './shared';

export type Standing = { place: string; last: string; held: string; tone: Tone };

export type CommandErrorKind = 'store' | 'catalog' | 'starting' | 'clock' | 'game' | 'account' | 'server';
export type CommandError = { kind: CommandErrorKind; detail: string };

export type BrokeLevel = 'warning' | 'error';

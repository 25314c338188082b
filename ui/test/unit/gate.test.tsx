import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { GateScreen } from '../../src/gate/GateScreen';
import { gate_pace, pace_interval } from '../../src/gate/pace';
import type { Hearing } from '../../src/bridge/ask';
import type { AccessAnswer } from '../../src/records/gate';
import { held_answers, install_shell, remove_shell, type Envelope } from './fake_shell';
import { a_standing, gates } from './fixtures';

// Only the gate's repeating timer is faked; answers still arrive as real promises.
beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
});
afterEach(() => {
  vi.useRealTimers();
  remove_shell();
});

const settle = () => act(async () => new Promise((resolve) => setTimeout(resolve, 0)));
const tick = (ms: number) => act(async () => void vi.advanceTimersByTime(ms));

function answering(gate_answer: () => Envelope) {
  return install_shell((call) => {
    if (call.cmd === 'standing') return { ok: a_standing };
    if (call.cmd === 'sign_in') return { ok: gates.signing_in };
    if (call.cmd === 'sign_out') return { ok: gates.signed_out };
    return gate_answer();
  });
}

describe('gate_pace', () => {
  const answered = (value: AccessAnswer): Hearing<AccessAnswer> => ({ kind: 'answered', value });
  it.each([
    ['asking', { kind: 'asking' } as const, 0],
    ['a failed ask', { kind: 'unreadable', detail: 'x' } as const, 15_000],
    ['signed out', answered(gates.signed_out), 0],
    ['signing in', answered(gates.signing_in), 2_000],
    ['unreachable', answered(gates.unreachable), 15_000],
    ['open', answered(gates.open), 600_000],
  ])('%s', (_, state, interval) => {
    expect(pace_interval(gate_pace(state))).toBe(interval);
  });
});

describe('the signed-out door', () => {
  it('shows the door without a says line and does not poll', async () => {
    const shell = answering(() => ({ ok: gates.signed_out }));
    const { container } = render(<GateScreen />);
    expect(container.querySelector('.gate-door .gate-mark')).not.toBeNull();
    await settle();
    expect(screen.getByRole('heading', { name: 'Welcome to Tavik' })).toBeTruthy();
    expect(container.querySelector('.gate-says')).toBeNull();
    await tick(3_600_000);
    expect(shell.of('gate')).toHaveLength(1);
  });

  it("shows the gate's note between the press and the fine print", async () => {
    answering(() => ({ ok: gates.ended }));
    const { container } = render(<GateScreen />);
    await settle();
    const door = container.querySelector('.gate-door');
    const classes = [...(door?.children ?? [])].map((child) => child.className);
    expect(classes).toEqual(['gate-mark', 'gate-title', 'gate-lead', 'button gate-press', 'gate-says', 'gate-fine']);
    expect(screen.getByText('Your sign-in has ended. Sign in again to go on.')).toBeTruthy();
  });
});

describe('signing in', () => {
  it('disables the press, follows the sign-in every 2 seconds and opens the frame', async () => {
    let gate_answer: AccessAnswer = gates.signed_out;
    const shell = answering(() => ({ ok: gate_answer }));
    render(<GateScreen />);
    await settle();
    fireEvent.click(screen.getByRole('button', { name: 'Sign in with Battle.net' }));
    await settle();
    expect(shell.of('sign_in')).toHaveLength(1);
    expect((screen.getByRole('button', { name: 'Sign in with Battle.net' }) as HTMLButtonElement).disabled).toBe(true);
    gate_answer = gates.signing_in;
    await tick(1_999);
    expect(shell.of('gate')).toHaveLength(1);
    await tick(1);
    expect(shell.of('gate')).toHaveLength(2);
    gate_answer = gates.open;
    await tick(2_000);
    await settle();
    expect(screen.getByRole('navigation', { name: 'Screens' })).toBeTruthy();
    expect(screen.getByText('Thrall#1234')).toBeTruthy();
    expect(shell.of('standing')).toHaveLength(1);
  });

  it('cancels through sign_out and stops polling', async () => {
    const shell = answering(() => ({ ok: gates.signing_in }));
    render(<GateScreen />);
    await settle();
    fireEvent.click(screen.getByRole('button', { name: 'Cancel' }));
    await settle();
    expect(shell.of('sign_out')).toHaveLength(1);
    expect((screen.getByRole('button', { name: 'Sign in with Battle.net' }) as HTMLButtonElement).disabled).toBe(false);
    await tick(60_000);
    expect(shell.of('gate')).toHaveLength(1);
  });
});

describe('answers that arrive out of order', () => {
  it('drops a slow "open" that was asked before the sign-out that answered first', async () => {
    const held = held_answers();
    install_shell(held.responder);
    render(<GateScreen />);
    held.waiting[0]?.answer({ ok: gates.open });
    await settle();
    expect(screen.getByRole('navigation', { name: 'Screens' })).toBeTruthy();
    await tick(600_000);
    const poll = held.waiting.find((waiting, at) => at > 0 && waiting.call.cmd === 'gate');
    fireEvent.click(screen.getByRole('button', { name: 'Sign out' }));
    held.waiting.find((waiting) => waiting.call.cmd === 'sign_out')?.answer({ ok: gates.signed_out });
    await settle();
    expect(screen.getByRole('heading', { name: 'Welcome to Tavik' })).toBeTruthy();
    poll?.answer({ ok: gates.open });
    await settle();
    expect(screen.queryByRole('navigation', { name: 'Screens' })).toBeNull();
    expect(screen.getByRole('heading', { name: 'Welcome to Tavik' })).toBeTruthy();
  });
});

describe('an unreachable service and failed asks', () => {
  it('offers "Try again", which asks at once, besides asking every 15 seconds', async () => {
    const shell = answering(() => ({ ok: gates.unreachable }));
    render(<GateScreen />);
    await settle();
    expect(screen.getByText(/cannot be reached/)).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Try again' }));
    await settle();
    expect(shell.of('gate')).toHaveLength(2);
    await tick(15_000);
    expect(shell.of('gate')).toHaveLength(3);
    fireEvent.click(screen.getByRole('button', { name: 'Sign out' }));
    await settle();
    expect(shell.of('sign_out')).toHaveLength(1);
  });

  it('shows a failed ask with no button and keeps the running 15-second timer', async () => {
    let envelope: Envelope = { ok: gates.unreachable };
    const shell = answering(() => envelope);
    const { container } = render(<GateScreen />);
    await settle();
    await tick(5_000);
    envelope = { err: { kind: 'server', detail: 'The service refused: 503' } };
    fireEvent.click(screen.getByRole('button', { name: 'Try again' }));
    await settle();
    expect(screen.getByText('The service refused: 503')).toBeTruthy();
    expect(container.querySelector('.gate-door button')).toBeNull();
    await tick(10_000);
    expect(shell.of('gate')).toHaveLength(3);
  });

  it('restarts the timer when the pace changes from open to unreachable', async () => {
    let gate_answer: AccessAnswer = gates.open;
    const shell = answering(() => ({ ok: gate_answer }));
    render(<GateScreen />);
    await settle();
    gate_answer = gates.unreachable;
    await tick(600_000);
    await settle();
    expect(screen.getByText(/cannot be reached/)).toBeTruthy();
    await tick(14_999);
    expect(shell.of('gate')).toHaveLength(2);
    await tick(1);
    expect(shell.of('gate')).toHaveLength(3);
  });

  it('closes the open frame when a poll fails, and brings a fresh one back on the next "open"', async () => {
    let envelope: Envelope = { ok: gates.open };
    answering(() => envelope);
    render(<GateScreen />);
    await settle();
    fireEvent.click(screen.getByRole('button', { name: /Portfolio/ }));
    envelope = { reject: 'Command gate not found' };
    await tick(600_000);
    await settle();
    expect(screen.getByText('Command gate not found')).toBeTruthy();
    envelope = { ok: gates.open };
    await tick(15_000);
    await settle();
    const current = screen.getByRole('button', { current: 'page' });
    expect(current.textContent).toContain('Flip');
  });
});

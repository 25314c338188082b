import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { AppShell } from '../../src/frame/AppShell';
import { ScreenGuard } from '../../src/frame/ScreenGuard';
import { open_event_door } from '../../src/bridge/shell';
import { held_answers, install_shell, remove_shell } from './fake_shell';
import { a_standing } from './fixtures';

afterEach(() => {
  remove_shell();
  vi.restoreAllMocks();
});

const settle = () => act(async () => new Promise((resolve) => setTimeout(resolve, 0)));
const account = (onSignOut = () => {}) => ({ name: 'Thrall#1234', signOut: 'Sign out', onSignOut });
const market_changed = (standing: object) =>
  act(() => window.__tavik_event?.('market_changed', JSON.stringify(standing)));

describe('the top bar', () => {
  it('reads the standing once and shows it with its tone dot', async () => {
    const held = held_answers();
    const shell = install_shell(held.responder);
    const { container } = render(<AppShell account={account()} />);
    expect(screen.getByText('Reading your scans…')).toBeTruthy();
    held.waiting[0]?.answer({ ok: a_standing });
    await settle();
    const line = container.querySelector('.standing');
    expect([...(line?.children ?? [])].map((span) => [span.className, span.textContent])).toEqual([
      ['standing-dot tone-up', ''],
      ['standing-place', 'Silverpine · Horde'],
      ['', 'Last scan 4 minutes ago'],
      ['', '1,204 items priced'],
    ]);
    expect(shell.of('standing')).toHaveLength(1);
  });

  it('shows a failed standing in the down tone', async () => {
    install_shell(() => ({ err: { kind: 'server', detail: 'Sign in to Tavik to see the market.' } }));
    const { container } = render(<AppShell account={account()} />);
    await settle();
    const line = container.querySelector('.standing');
    expect(line?.className).toBe('standing tone-down');
    expect(line?.textContent).toBe('Sign in to Tavik to see the market.');
  });

  it('takes the standing from a market change that comes before the first answer', async () => {
    open_event_door();
    const held = held_answers();
    install_shell(held.responder);
    render(<AppShell account={account()} />);
    await settle();
    market_changed({ ...a_standing, place: 'Moved on', tone: 'caution' });
    expect(screen.getByText('Moved on')).toBeTruthy();
  });
});

describe('the rail', () => {
  it('lists every screen in its group and marks the current one', async () => {
    install_shell(() => ({ ok: a_standing }));
    const { container } = render(<AppShell account={account()} />);
    await settle();
    const groups = [...container.querySelectorAll('.rail-group')].map((group) =>
      [...group.querySelectorAll('.rail-group-title, .rail-label')].map((label) => label.textContent),
    );
    expect(groups).toEqual([
      ['Make gold', 'Flip', 'Shuffles', 'Farming', 'Crates', 'Writs', 'Turn-ins', 'Items', 'Market'],
      ['Coming next', 'Portfolio', 'Routes'],
      [],
    ]);
    expect([...container.querySelectorAll('.rail-soon')]).toHaveLength(2);
    expect(screen.getByRole('button', { current: 'page' }).textContent).toBe('Flip');
  });

  it('switches to a reserved screen, which asks nothing', async () => {
    const shell = install_shell(() => ({ ok: a_standing }));
    render(<AppShell account={account()} />);
    await settle();
    fireEvent.click(screen.getByRole('button', { name: /Routes/ }));
    expect(screen.getByRole('button', { current: 'page' }).textContent).toContain('Routes');
    expect(
      screen.getByText("Not built yet. The mining and skinning routes, priced with today's auction house."),
    ).toBeTruthy();
    await settle();
    expect(shell.calls.map((call) => call.cmd)).toEqual(['standing']);
  });

  it("signs out through the gate's act", async () => {
    install_shell(() => ({ ok: a_standing }));
    const sign_out = vi.fn();
    render(<AppShell account={account(sign_out)} />);
    fireEvent.click(screen.getByRole('button', { name: 'Sign out' }));
    expect(sign_out).toHaveBeenCalledTimes(1);
  });
});

describe('ScreenGuard', () => {
  let breaking = true;
  function Fragile() {
    if (breaking) throw new Error('boom');
    return <p>drawn again</p>;
  }

  it('replaces a screen that fails while drawn, reports it, and draws it afresh on "Try again"', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const shell = install_shell(() => ({ ok: null }));
    const { container } = render(
      <ScreenGuard where="Turn-ins">
        <Fragile />
      </ScreenGuard>,
    );
    const panel = container.querySelector('section.broke');
    expect([...(panel?.children ?? [])].map((child) => child.textContent)).toEqual([
      'Turn-ins broke.',
      'Error: boom',
      'Everything else on the rail still works.',
      'Try again',
    ]);
    await settle();
    const [report] = shell.of('client_broke');
    expect(report?.args.level).toBe('error');
    expect(report?.args.detail).toMatch(/^Turn-ins broke: Error: boom \n?\s*at Fragile/);
    breaking = false;
    fireEvent.click(screen.getByRole('button', { name: 'Try again' }));
    expect(screen.getByText('drawn again')).toBeTruthy();
  });
});

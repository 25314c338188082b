import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { FlipScreen } from '../../src/screens/flip/FlipScreen';
import { ask_key } from '../../src/screens/flip/ask';
import type { FlipAsk } from '../../src/records/flip';
import { held_answers, install_shell, remove_shell, type Envelope } from './fake_shell';
import { a_sent, full_flips } from './fixtures';

afterEach(() => remove_shell());

const settle = () => act(async () => new Promise((resolve) => setTimeout(resolve, 0)));
const first = { show: { kind: 'all' }, within: { kind: 'kept' }, filters: { kind: 'defaults' } };

function answering(send: () => Envelope = () => ({ ok: a_sent })) {
  return install_shell((call) => (call.cmd === 'flip_board' ? { ok: full_flips } : send()));
}

async function shown(send?: () => Envelope) {
  const shell = answering(send);
  const view = render(<FlipScreen generation={0} onOpen={() => {}} />);
  await settle();
  return { shell, ...view };
}

describe('ask_key', () => {
  const ask = (change: Partial<FlipAsk>): FlipAsk => ({ ...(first as FlipAsk), ...change });
  it.each([
    ['the first ask', ask({}), '3:all:kept:defaults'],
    [
      'a tactic over a day',
      ask({ show: { kind: 'tactic', tactic: 'price_gap' }, within: { kind: 'set', within: 'day' } }),
      '3:price_gap:day:defaults',
    ],
    ['a profession', ask({ show: { kind: 'profession', profession: 'first_aid' } }), '3:first_aid:kept:defaults'],
    [
      'no check filter on, whatever the ranges',
      ask({ filters: { kind: 'set', on: [], pace: 'half', price: 'any', stock: 'ten' } }),
      '3:all:kept:',
    ],
    [
      'a check filter on',
      ask({ filters: { kind: 'set', on: ['only_profitable'], pace: 'ten', price: 'any', stock: 'any' } }),
      '3:all:kept:only_profitable',
    ],
  ])('%s', (_, asked, key) => {
    expect(ask_key(3, asked)).toBe(key);
  });
});

describe('asking the board', () => {
  it('first reads the auction house with the first ask', async () => {
    const held = held_answers();
    install_shell(held.responder);
    render(<FlipScreen generation={0} onOpen={() => {}} />);
    expect(screen.getByRole('heading', { name: 'Flip' })).toBeTruthy();
    expect(screen.getByText('Reading the auction house…')).toBeTruthy();
    expect(held.waiting.map((waiting) => waiting.call)).toEqual([{ cmd: 'flip_board', args: first }]);
  });

  it('asks again for a time window already current, and holds the filters until the answer comes', async () => {
    const { shell } = await shown();
    const held = held_answers();
    install_shell(held.responder);
    fireEvent.click(screen.getByRole('radio', { name: '4h' }));
    expect(held.waiting[0]?.call.args).toEqual({ ...first, within: { kind: 'set', within: 'four_hours' } });
    expect((screen.getByRole('radio', { name: '½/h' }) as HTMLButtonElement).disabled).toBe(true);
    expect((screen.getByRole('radio', { name: '1h' }) as HTMLButtonElement).disabled).toBe(false);
    held.waiting[0]?.answer({ ok: full_flips });
    await settle();
    expect((screen.getByRole('radio', { name: '½/h' }) as HTMLButtonElement).disabled).toBe(false);
    expect(shell.of('flip_board')).toHaveLength(1);
  });

  it("sends a range choice's filter set unchanged", async () => {
    const { shell } = await shown();
    fireEvent.click(screen.getByRole('radio', { name: '25+' }));
    await settle();
    expect(shell.of('flip_board')[1]?.args.filters).toEqual({
      kind: 'set',
      on: ['only_profitable'],
      pace: 'any',
      price: 'any',
      stock: 'twenty_five',
    });
  });

  it('asks again with the same ask on a market change, and shows the empty state when that is the answer', async () => {
    const { shell, rerender } = await shown();
    install_shell((call) => {
      shell.calls.push(call);
      return { ok: { kind: 'empty', empty: { title: 'No scans yet', body: 'Scan first.', steps: [] } } };
    });
    rerender(<FlipScreen generation={1} onOpen={() => {}} />);
    await settle();
    expect(shell.of('flip_board').map((call) => call.args)).toEqual([first, first]);
    expect(screen.getByRole('heading', { name: 'No scans yet' })).toBeTruthy();
    expect(screen.queryByRole('radiogroup')).toBeNull();
  });
});

describe('the menus', () => {
  it('picks a show line, closes the menu and sends the show unchanged', async () => {
    const { shell } = await shown();
    fireEvent.click(screen.getByRole('button', { name: /Everything/ }));
    const menu = screen.getByRole('menu', { name: 'Show' });
    fireEvent.click(within(menu).getByRole('menuitemradio', { name: /Price gap/ }));
    expect(screen.queryByRole('menu', { name: 'Show' })).toBeNull();
    await settle();
    expect(shell.of('flip_board')[1]?.args.show).toEqual({ kind: 'tactic', tactic: 'price_gap' });
  });

  it('folds a group, and closes on a press outside or Escape but not inside', async () => {
    await shown();
    fireEvent.click(screen.getByRole('button', { name: /Everything/ }));
    const menu = screen.getByRole('menu', { name: 'Show' });
    const fold = within(menu).getByRole('button', { name: 'Auction house' });
    expect(fold.textContent).toBe('▾');
    fireEvent.click(fold);
    expect(within(menu).queryByRole('menuitemradio', { name: /Quick flip/ })).toBeNull();
    expect(within(menu).getByRole('menuitemradio', { name: /Auction house/ })).toBeTruthy();
    expect(menu.querySelectorAll('span.show-fold[aria-hidden="true"]')).toHaveLength(1);
    fireEvent.mouseDown(menu.querySelector('.show-rule') as Element);
    expect(screen.getByRole('menu', { name: 'Show' })).toBeTruthy();
    fireEvent.keyDown(document.body, { key: 'Escape' });
    expect(screen.queryByRole('menu', { name: 'Show' })).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: /Filters/ }));
    fireEvent.mouseDown(screen.getByRole('heading', { name: 'Flip' }));
    expect(screen.queryByRole('menu', { name: 'Filters' })).toBeNull();
  });

  it('keeps the filter menu open with its lines held while the new board is on its way', async () => {
    await shown();
    const held = held_answers();
    install_shell(held.responder);
    fireEvent.click(screen.getByRole('button', { name: /Filters/ }));
    const line = screen.getByRole('menuitemcheckbox', { name: /Only profitable/ });
    expect(line.getAttribute('aria-checked')).toBe('true');
    fireEvent.click(line);
    expect(held.waiting[0]?.call.args.filters).toEqual({ kind: 'set', on: [], pace: 'any', price: 'any', stock: 'any' });
    expect((screen.getByRole('menuitemcheckbox', { name: /Only profitable/ }) as HTMLButtonElement).disabled).toBe(true);
    held.waiting[0]?.answer({ ok: full_flips });
    await settle();
    expect((screen.getByRole('menuitemcheckbox', { name: /Only profitable/ }) as HTMLButtonElement).disabled).toBe(false);
  });
});

describe('sending a flip', () => {
  it('sends with the current time window, holds every button, then shows the strip and asks the board again', async () => {
    const held = held_answers();
    const { shell } = await shown(() => ({ ok: null }));
    install_shell((call) => {
      shell.calls.push(call);
      return call.cmd === 'flip_board' ? { ok: full_flips } : held.responder(call);
    });
    fireEvent.click(screen.getAllByRole('button', { name: 'Put this flip in the game' })[0] as Element);
    expect(held.waiting[0]?.call).toEqual({ cmd: 'send_to_game', args: { flip: 'f-2772-quick', within: { kind: 'kept' } } });
    const buttons = screen.getAllByRole('button', { name: /this flip/ }) as HTMLButtonElement[];
    expect(buttons.map((button) => button.disabled)).toEqual([true, true, true, true]);
    expect(screen.getByRole('img', { name: 'Vendor flips cannot be put in the game yet' }).tagName).toBe('SPAN');
    held.waiting[0]?.answer({ ok: a_sent });
    await settle();
    expect(screen.getByText('Iron Ore is in your plan.')).toBeTruthy();
    expect((screen.getByLabelText('The code to paste in game') as HTMLInputElement).value).toBe('TAVIK:1:f-2772-quick:4h');
    expect(screen.getByRole('button', { name: 'Copy code' })).toBeTruthy();
    expect(shell.of('flip_board')).toHaveLength(2);
  });

  it('takes a flip out with take_from_game', async () => {
    const { shell } = await shown(() => ({ ok: { kind: 'nothing', says: 'It was not in your plan.' } }));
    fireEvent.click(screen.getByRole('button', { name: 'Take this flip out of the game' }));
    await settle();
    expect(shell.of('take_from_game')[0]?.args).toEqual({ flip: 'f-10940-gap', within: { kind: 'kept' } });
    expect(screen.getByText('It was not in your plan.').className).toBe('sent-strip tone-caution');
    expect(shell.of('flip_board')).toHaveLength(2);
  });

  it('shows a failed send and does not ask the board again', async () => {
    const { shell } = await shown(() => ({
      err: { kind: 'game', detail: '/games/Interface/Tavik/Flips.lua could not be written for the game: full' },
    }));
    fireEvent.click(screen.getAllByRole('button', { name: 'Put this flip in the game' })[0] as Element);
    await settle();
    expect(
      screen.getByText('The flip could not be sent: /games/Interface/Tavik/Flips.lua could not be written for the game: full'),
    ).toBeTruthy();
    expect(shell.of('flip_board')).toHaveLength(1);
  });

  it('clears the strip when a market change gives the list a fresh card', async () => {
    const { rerender } = await shown();
    fireEvent.click(screen.getAllByRole('button', { name: 'Put this flip in the game' })[0] as Element);
    await settle();
    expect(screen.getByText('Iron Ore is in your plan.')).toBeTruthy();
    rerender(<FlipScreen generation={1} onOpen={() => {}} />);
    expect(screen.queryByText('Iron Ore is in your plan.')).toBeNull();
  });
});

import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { MarketScreen } from '../../src/screens/market/MarketScreen';
import type { MarketAnswer } from '../../src/records/market';
import { held_answers, install_shell, remove_shell } from './fake_shell';
import { copy, full_market } from './fixtures';

afterEach(() => remove_shell());

const settle = () => act(async () => new Promise((resolve) => setTimeout(resolve, 0)));

const ready = (change: (board: Extract<MarketAnswer, { kind: 'ready' }>['board']) => void): MarketAnswer => {
  const answer = copy(full_market);
  if (answer.kind === 'ready') change(answer.board);
  return answer;
};

async function shown(answer: MarketAnswer = full_market, onOpen = () => {}) {
  const shell = install_shell(() => ({ ok: answer }));
  const view = render(<MarketScreen generation={0} onOpen={onOpen} />);
  await settle();
  return { ...view, shell };
}

const texts = (nodes: NodeListOf<Element> | Element[]) => [...nodes].map((node) => node.textContent);

describe('the market board', () => {
  it('asks the board with no arguments and lays out the head, tiles and both cards', async () => {
    const { container, shell } = await shown();
    expect(shell.calls).toEqual([{ cmd: 'market_board', args: {} }]);
    const parts = [...(container.querySelector('.screen')?.children ?? [])].map((part) => part.className);
    expect(parts).toEqual(['screen-head', 'tiles', 'two-up']);
    expect(container.querySelector('.screen-title')?.textContent).toBe('Market');
    expect(container.querySelector('.screen-sub')?.textContent).toBe('');
    expect(container.querySelectorAll('.tile')).toHaveLength(4);
    expect(texts(container.querySelectorAll('.two-up > .card > .card-title'))).toEqual(['Selling fastest', 'Your scans']);
  });

  it('draws the fastest sellers in the given order, each name opening its item', async () => {
    const onOpen = vi.fn();
    const { container } = await shown(full_market, onOpen);
    const [fastest] = container.querySelectorAll('.two-up > .card');
    expect(texts(fastest!.querySelectorAll('th'))).toEqual(['Item', 'Sold per hour', 'Price each', 'For sale']);
    const first = fastest!.querySelector('tbody tr');
    expect(first?.className).toBe('pick');
    expect([...(first?.children ?? [])].map((cell) => cell.className)).toEqual(['', 'num', 'num', 'num']);
    expect(texts(first!.querySelectorAll('td'))).toEqual(['Iron Ore', '42', '1320', '1,340']);
    expect(texts(fastest!.querySelectorAll('.item-name'))[4]).toBe('Nexus Crystal');
    fireEvent.click(first!.querySelector('td')!);
    expect(onOpen).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole('button', { name: 'Thorium Bar' }));
    expect(onOpen).toHaveBeenCalledWith('i:12359');
  });

  it('draws every scan line with its when, since and what sold', async () => {
    const { container } = await shown();
    const scans = container.querySelectorAll('.two-up > .card')[1]!;
    expect(scans.querySelector('.scroll-x > table.table')).toBeTruthy();
    expect(texts(scans.querySelectorAll('th'))).toEqual(['Scanned', 'Since the one before', 'Sold in between']);
    const rows = scans.querySelectorAll('tbody tr');
    expect(rows).toHaveLength(3);
    expect(rows[0]?.querySelector('.when')?.textContent).toBe('Today 14:02');
    expect(rows[0]?.querySelector('.num .money')?.getAttribute('aria-label')).toBe('2310 gold 40 silver');
    expect(texts(rows[2]!.querySelectorAll('td'))).toEqual(['Yesterday 01:12', 'first scan', '—']);
  });

  it('draws the sentence for no fastest list, and the scans and tiles cards without rows', async () => {
    const answer = ready((board) => {
      board.fastest = { kind: 'none', says: 'Nothing sold since your last scan.' };
      board.scans = [];
      board.tiles = [];
    });
    const { container } = await shown(answer);
    const [fastest, scans] = container.querySelectorAll('.two-up > .card');
    expect(fastest?.querySelector('table')).toBeNull();
    expect(fastest?.querySelector('p.quiet')?.textContent).toBe('Nothing sold since your last scan.');
    expect(scans?.querySelectorAll('thead th')).toHaveLength(3);
    expect(scans?.querySelectorAll('tbody tr')).toHaveLength(0);
    expect(container.querySelector('.tiles')?.children).toHaveLength(0);
  });
});

describe('asking', () => {
  it('waits, then shows an empty state or a failure in place of the board', async () => {
    const held = held_answers();
    install_shell(held.responder);
    const { container, rerender } = render(<MarketScreen generation={0} onOpen={() => {}} />);
    expect(container.querySelector('.screen')?.textContent).toBe('Reading the market…');
    held.waiting[0]?.answer({ ok: { kind: 'empty', empty: { title: 'No scans yet', body: 'Scan the auction house.', steps: ['Open the auction house'] } } });
    await settle();
    expect(screen.getByRole('heading', { name: 'No scans yet' })).toBeTruthy();
    expect(container.querySelector('.screen-head')).toBeNull();
    rerender(<MarketScreen generation={1} onOpen={() => {}} />);
    held.waiting[1]?.answer({ err: { kind: 'account', detail: 'Sign in to Tavik to see the market.' } });
    await settle();
    expect(container.querySelector('.broke-title')?.textContent).toBe('The market could not be read.');
    expect(container.querySelector('.broke .quiet')?.textContent).toBe('Sign in to Tavik to see the market.');
  });

  it('keeps the board on a market change until the newest answer, dropping an older one that comes last', async () => {
    const held = held_answers();
    install_shell(held.responder);
    const { rerender } = render(<MarketScreen generation={0} onOpen={() => {}} />);
    held.waiting[0]?.answer({ ok: full_market });
    await settle();
    rerender(<MarketScreen generation={1} onOpen={() => {}} />);
    rerender(<MarketScreen generation={2} onOpen={() => {}} />);
    expect(screen.getByText('Selling fastest')).toBeTruthy();
    held.waiting[2]?.answer({ ok: ready((board) => (board.fastest = { kind: 'none', says: 'newest' })) });
    await settle();
    held.waiting[1]?.answer({ ok: ready((board) => (board.fastest = { kind: 'none', says: 'older' })) });
    await settle();
    expect(screen.getByText('newest')).toBeTruthy();
    expect(screen.queryByText('older')).toBeNull();
  });
});

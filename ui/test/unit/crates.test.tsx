import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { CratesScreen } from '../../src/screens/crates/CratesScreen';
import type { CrateAnswer } from '../../src/records/farm';
import { held_answers, install_shell, remove_shell } from './fake_shell';
import { copy, full_crates } from './fixtures';

afterEach(() => remove_shell());

const settle = () => act(async () => new Promise((resolve) => setTimeout(resolve, 0)));

const ready = (change: (board: Extract<CrateAnswer, { kind: 'ready' }>['board']) => void): CrateAnswer => {
  const answer = copy(full_crates);
  if (answer.kind === 'ready') change(answer.board);
  return answer;
};

const heads = (container: HTMLElement) =>
  [...container.querySelectorAll('.scroll-x > table > thead th')].map((th) => [
    th.getAttribute('aria-sort'),
    th.querySelector('button')?.className ?? 'plain',
  ]);
const crate = (name: string) => screen.getByRole('button', { name: new RegExp(name) });

describe('the crate board', () => {
  it('asks by per coin ascending first, and marks that head from the sort asked, not the answer', async () => {
    const held = held_answers();
    const shell = install_shell(held.responder);
    const { container } = render(<CratesScreen generation={0} onOpen={() => {}} />);
    expect(container.querySelector('.asking')?.textContent).toBe('Reading the crates…');
    expect(shell.calls).toEqual([{ cmd: 'crate_board', args: { sort: { by: 'per_coin', descending: false } } }]);
    held.waiting[0]?.answer({ ok: ready((board) => (board.sort = { by: 'net', descending: true })) });
    await settle();
    expect(heads(container)).toEqual([
      ['none', 'sort'],
      ['none', 'sort'],
      ['none', 'sort'],
      ['none', 'sort'],
      ['none', 'sort'],
      ['none', 'sort'],
      ['ascending', 'sort sort-current sort-up'],
      [null, 'plain'],
    ]);
    const th = container.querySelectorAll('thead th');
    expect(th[0]?.getAttribute('title')).toBe('The crate and what it holds');
    expect(th[7]?.getAttribute('title')).toBe('Crates listed now');
    expect(container.querySelector('.card > .farm-bar > .farm-count')?.textContent).toBe('3 crates, by net per coin');
  });

  it('turns the current column, takes another in its first direction, and shows only the newest answer', async () => {
    const held = held_answers();
    const shell = install_shell(held.responder);
    const { container } = render(<CratesScreen generation={0} onOpen={() => {}} />);
    held.waiting[0]?.answer({ ok: full_crates });
    await settle();
    fireEvent.click(screen.getByRole('button', { name: 'Per coin' }));
    expect(heads(container)[6]).toEqual(['descending', 'sort sort-current']);
    fireEvent.click(screen.getByRole('button', { name: 'Per coin' }));
    fireEvent.click(screen.getByRole('button', { name: 'Fill cost' }));
    fireEvent.click(screen.getByRole('button', { name: 'Crate' }));
    expect(shell.calls.slice(1).map((call) => call.args.sort)).toEqual([
      { by: 'per_coin', descending: true },
      { by: 'per_coin', descending: false },
      { by: 'fill_cost', descending: false },
      { by: 'crate', descending: false },
    ]);
    held.waiting[4]?.answer({ ok: ready((board) => (board.says = 'by crate')) });
    await settle();
    held.waiting[3]?.answer({ ok: ready((board) => (board.says = 'by fill cost')) });
    await settle();
    expect(container.querySelector('.farm-count')?.textContent).toBe('by crate');
  });

  it('lays out a crate row with its fitted cells', async () => {
    install_shell(() => ({ ok: full_crates }));
    const { container } = render(<CratesScreen generation={0} onOpen={() => {}} />);
    await settle();
    const cols = [...container.querySelectorAll('.scroll-x > table > colgroup > col')];
    expect(cols.map((col) => col.getAttribute('style'))[0]).toBe('--chars: 26;');
    const row = container.querySelector('tbody tr')!;
    expect([row.className, row.children[0]?.getAttribute('title')]).toEqual(['farm-row', 'Thorium Supply Crate']);
    expect([...row.children].slice(1).map((td) => [td.className, td.getAttribute('title')])).toEqual([
      ['cell', null],
      ['cell', null],
      ['cell', '20 Thorium Bar, 10 Runecloth'],
      ['cell', null],
      ['cell cell-profit', null],
      ['cell tone-up', null],
      ['cell', null],
    ]);
  });

  it('opens one crate at a time, listed bundles as item links and unlisted ones as quiet names', async () => {
    const onOpen = vi.fn();
    let answer = full_crates;
    install_shell(() => ({ ok: answer }));
    const { container, rerender } = render(<CratesScreen generation={0} onOpen={onOpen} />);
    await settle();
    fireEvent.click(crate("Herbalist's Crate"));
    fireEvent.click(crate('Thorium Supply Crate'));
    expect(container.querySelectorAll('.book-row')).toHaveLength(1);
    expect(crate('Thorium Supply Crate').getAttribute('aria-expanded')).toBe('true');
    const book = container.querySelector('.book-row td')!;
    expect(book.getAttribute('colspan')).toBe('8');
    const stamp = [...book.querySelectorAll(':scope tbody tr')][2]!;
    expect(stamp.querySelector('button')).toBeNull();
    expect(stamp.querySelector('.col-item > span.quiet')?.textContent).toBe('Crate Stamp');
    fireEvent.click(screen.getByRole('button', { name: 'Runecloth' }));
    expect(onOpen).toHaveBeenCalledWith('i:14047');
    answer = ready((board) => (board.says = 'again'));
    rerender(<CratesScreen generation={1} onOpen={onOpen} />);
    await settle();
    expect(container.querySelector('.farm-count')?.textContent).toBe('again');
    expect(container.querySelectorAll('.book-row')).toHaveLength(1);
    fireEvent.click(crate('Thorium Supply Crate'));
    expect(container.querySelector('.book-row')).toBeNull();
  });

  it('draws a board without rows as heads over an empty body, and a failure in place of the card', async () => {
    let failing = false;
    install_shell(() =>
      failing
        ? { err: { kind: 'server', detail: 'The service is out of reach.' } }
        : { ok: ready((board) => (board.table.rows = [])) },
    );
    const { container, rerender } = render(<CratesScreen generation={0} onOpen={() => {}} />);
    await settle();
    expect(container.querySelectorAll('thead th')).toHaveLength(8);
    expect(container.querySelectorAll('tbody tr')).toHaveLength(0);
    failing = true;
    rerender(<CratesScreen generation={1} onOpen={() => {}} />);
    await settle();
    expect(container.querySelector('.card')).toBeNull();
    expect(container.querySelector('.broke-title')?.textContent).toBe('The crates could not be read.');
  });
});

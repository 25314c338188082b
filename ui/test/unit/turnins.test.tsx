import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { TurnInsScreen } from '../../src/screens/turnins/TurnInsScreen';
import type { TurnInAnswer } from '../../src/records/writ';
import { held_answers, install_shell, remove_shell, type Call, type Envelope } from './fake_shell';
import { copy, full_sources, full_turnins } from './fixtures';

afterEach(() => remove_shell());

const settle = () => act(async () => new Promise((resolve) => setTimeout(resolve, 0)));
const texts = (nodes: Iterable<Element>) => [...nodes].map((node) => node.textContent);

const ready = (change: (board: Extract<TurnInAnswer, { kind: 'ready' }>['board']) => void): TurnInAnswer => {
  const answer = copy(full_turnins);
  if (answer.kind === 'ready') change(answer.board);
  return answer;
};
const quest = (name: string) => screen.getByRole('button', { name: new RegExp(name) });

describe('the turn-in board', () => {
  it('asks most traded and listed first, and lays out the choices, the count and the quest table', async () => {
    const held = held_answers();
    const shell = install_shell(held.responder);
    const { container } = render(<TurnInsScreen generation={0} onOpen={() => {}} />);
    expect(texts(container.querySelectorAll('.screen > *'))).toEqual(['Turn-ins', 'Reading the turn-ins…']);
    expect(shell.calls).toEqual([{ cmd: 'turnin_board', args: { sort: 'most_traded', show: 'listed' } }]);
    held.waiting[0]?.answer({ ok: full_turnins });
    await settle();
    expect(screen.getByRole('radio', { name: 'Most traded', checked: true }).className).toBe('segment segment-current');
    expect(screen.getByRole('radio', { name: 'Every quest', checked: false }).className).toBe('segment');
    expect(container.querySelector('.farm-bar > .farm-count')?.textContent).toBe('4 quests you can hand in now');
    expect(texts(container.querySelectorAll('thead th'))).toEqual(['Quest', 'Level', 'Items', 'Cost', 'Reward', 'Traded']);
    const row = container.querySelector('tbody tr')!;
    expect([row.className, row.children[0]?.getAttribute('title')]).toEqual(['farm-row', 'Salt of the Scorpok']);
    expect([...row.children].slice(1).map((td) => [td.className, td.getAttribute('title')])).toEqual([
      ['cell', null],
      ['cell', '10 Scorpok Pincer, 3 Vulture Bone'],
      ['cell', null],
      ['cell cell-profit', null],
      ['cell', null],
    ]);
  });

  it('asks again at every choice press, showing only the newest board', async () => {
    const held = held_answers();
    install_shell(held.responder);
    const { container } = render(<TurnInsScreen generation={0} onOpen={() => {}} />);
    held.waiting[0]?.answer({ ok: full_turnins });
    await settle();
    fireEvent.click(screen.getByRole('radio', { name: 'Most traded' }));
    fireEvent.click(screen.getByRole('radio', { name: 'Level' }));
    fireEvent.click(screen.getByRole('radio', { name: 'Repeatable' }));
    expect(held.waiting.slice(1).map((w) => w.call.args)).toEqual([
      { sort: 'most_traded', show: 'listed' },
      { sort: 'level', show: 'listed' },
      { sort: 'level', show: 'repeatable' },
    ]);
    held.waiting[3]?.answer({ ok: ready((board) => (board.says = 'newest')) });
    await settle();
    held.waiting[2]?.answer({ ok: ready((board) => (board.says = 'older')) });
    await settle();
    expect(container.querySelector('.farm-count')?.textContent).toBe('newest');
  });

  it('shows an empty answer without choices, and a failure in place of the board', async () => {
    let answer: Envelope = { ok: { kind: 'empty', empty: { title: 'No turn-ins', body: 'Nothing to hand in.', steps: [] } } };
    install_shell(() => answer);
    const { container, rerender } = render(<TurnInsScreen generation={0} onOpen={() => {}} />);
    await settle();
    expect(screen.getByRole('heading', { name: 'No turn-ins' })).toBeTruthy();
    expect(screen.queryByRole('radiogroup')).toBeNull();
    answer = { err: { kind: 'server', detail: 'The service is out of reach.' } };
    rerender(<TurnInsScreen generation={1} onOpen={() => {}} />);
    await settle();
    expect(container.querySelector('.broke-title')?.textContent).toBe('The turn-ins could not be read.');
  });
});

describe('an open quest', () => {
  function shell_with_held_sources() {
    const held = held_answers();
    const shell = install_shell((call: Call) => (call.cmd === 'turnin_sources' ? held.responder(call) : { ok: board() }));
    let current: TurnInAnswer = full_turnins;
    const board = () => current;
    return { held, shell, set_board: (answer: TurnInAnswer) => (current = answer) };
  }

  it('waits in its drop row, and shows only the sources of the last quest opened', async () => {
    const { held } = shell_with_held_sources();
    const { container } = render(<TurnInsScreen generation={0} onOpen={() => {}} />);
    await settle();
    fireEvent.click(quest('Salt of the Scorpok'));
    const book = () => container.querySelector('.book-row td')!;
    expect([book().getAttribute('colspan'), book().textContent]).toEqual(['6', 'Reading where the items drop…']);
    fireEvent.click(quest('A Donation of Silk'));
    expect(container.querySelectorAll('.book-row')).toHaveLength(1);
    expect(held.waiting.map((w) => w.call.args)).toEqual([{ quest: 'q:5882' }, { quest: 'q:7811' }]);
    held.waiting[0]?.answer({ ok: full_sources });
    await settle();
    expect(book().textContent).toBe('Reading where the items drop…');
    held.waiting[1]?.answer({ ok: { kind: 'gone', says: 'This quest is no longer offered.' } });
    await settle();
    expect(book().querySelector('p.quiet')?.textContent).toBe('This quest is no longer offered.');
    expect(quest('A Donation of Silk').closest('tr')?.className).toBe('farm-row farm-row-open');
  });

  it('draws the drop table, each row opening its own item, and keeps it through a market change without asking again', async () => {
    const { held, shell, set_board } = shell_with_held_sources();
    const onOpen = vi.fn();
    const { container, rerender } = render(<TurnInsScreen generation={0} onOpen={onOpen} />);
    await settle();
    fireEvent.click(quest('Salt of the Scorpok'));
    held.waiting[0]?.answer({ ok: full_sources });
    await settle();
    const book = container.querySelector('.book-row td')!;
    expect(book.firstElementChild?.className).toBe('farm-count');
    expect(book.querySelector('table')?.className).toBe('table flip-table farm-drops');
    const rows = book.querySelectorAll(':scope tbody tr');
    expect(rows).toHaveLength(3);
    expect(rows[0]?.children[1]?.getAttribute('title')).toBe('Scorpok Stinger, Blasted Lands');
    expect(rows[1]?.children[2]?.getAttribute('title')).toBeNull();
    fireEvent.click(rows[2]!.querySelector('.item-link')!);
    expect(onOpen).toHaveBeenCalledWith('i:8391');
    rerender(<TurnInsScreen generation={1} onOpen={onOpen} />);
    await settle();
    expect(shell.of('turnin_board')).toHaveLength(2);
    expect(shell.of('turnin_sources')).toHaveLength(1);
    expect(container.querySelectorAll('.book-row tbody tr')).toHaveLength(3);
    set_board(ready((board) => (board.table.rows = board.table.rows.slice(1))));
    rerender(<TurnInsScreen generation={2} onOpen={onOpen} />);
    await settle();
    expect(container.querySelector('.book-row')).toBeNull();
    set_board(full_turnins);
    rerender(<TurnInsScreen generation={3} onOpen={onOpen} />);
    await settle();
    expect(container.querySelector('.book-row')).toBeTruthy();
    expect(shell.of('turnin_sources')).toHaveLength(2);
  });

  it('stays open with its drop table and the focus on its caret when a new board moves it, without asking again', async () => {
    const { held, shell, set_board } = shell_with_held_sources();
    const { container } = render(<TurnInsScreen generation={0} onOpen={() => {}} />);
    await settle();
    const caret = quest('Salt of the Scorpok');
    caret.focus();
    fireEvent.click(caret);
    held.waiting[0]?.answer({ ok: full_sources });
    await settle();
    const drops = container.querySelector('.book-row table');
    set_board(ready((board) => board.table.rows.reverse()));
    fireEvent.click(screen.getByRole('radio', { name: 'Level' }));
    await settle();
    expect(shell.of('turnin_board')).toHaveLength(2);
    const rows = [...container.querySelectorAll('.scroll-x > table > tbody > tr')];
    expect(rows.slice(-2).map((tr) => tr.className)).toEqual(['farm-row farm-row-open', 'book-row']);
    expect(quest('Salt of the Scorpok')).toBe(caret);
    expect(caret.getAttribute('aria-expanded')).toBe('true');
    expect(document.activeElement).toBe(caret);
    expect(container.querySelector('.book-row table')).toBe(drops);
    expect(shell.of('turnin_sources')).toHaveLength(1);
  });

  it('shows a failed drop table inside its row, and asks afresh when the row opens again', async () => {
    const { held } = shell_with_held_sources();
    const { container } = render(<TurnInsScreen generation={0} onOpen={() => {}} />);
    await settle();
    fireEvent.click(quest('The Spectral Chalice'));
    held.waiting[0]?.answer({ err: { kind: 'server', detail: 'The service is out of reach.' } });
    await settle();
    expect(container.querySelector('.book-row .broke .quiet')?.textContent).toBe('The service is out of reach.');
    expect(container.querySelector('.book-row .broke-title')?.textContent).toBe('The drop table could not be read.');
    fireEvent.click(quest('The Spectral Chalice'));
    fireEvent.click(quest('The Spectral Chalice'));
    expect(held.waiting).toHaveLength(2);
  });
});

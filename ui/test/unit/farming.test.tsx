import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { FarmingScreen } from '../../src/screens/farming/FarmingScreen';
import type { FarmAnswer } from '../../src/records/farm';
import { held_answers, install_shell, remove_shell, type Call } from './fake_shell';
import { copy, full_farm } from './fixtures';

afterEach(() => remove_shell());

const settle = () => act(async () => new Promise((resolve) => setTimeout(resolve, 0)));

const ready = (change: (board: Extract<FarmAnswer, { kind: 'ready' }>['board']) => void): FarmAnswer => {
  const answer = copy(full_farm);
  if (answer.kind === 'ready') change(answer.board);
  return answer;
};

async function shown(answer: FarmAnswer = full_farm, onOpen = () => {}) {
  const shell = install_shell(() => ({ ok: answer }));
  const view = render(<FarmingScreen generation={0} onOpen={onOpen} />);
  await settle();
  const last = () => shell.calls.at(-1) as Call;
  return { ...view, shell, last };
}

const input = (name: string) => screen.getByRole('textbox', { name }) as HTMLInputElement;
const type = (name: string, text: string) => fireEvent.change(input(name), { target: { value: text } });
const heads = (container: HTMLElement) =>
  [...container.querySelectorAll('.flip-table:not(.farm-drops) > thead th')].map((th) => [
    th.getAttribute('aria-sort'),
    th.querySelector('button')?.className ?? 'plain',
  ]);

describe('the form', () => {
  it('asks the default filter with keep "saved" first, and fills the form from the board', async () => {
    const held = held_answers();
    const shell = install_shell(held.responder);
    const { container } = render(<FarmingScreen generation={0} onOpen={() => {}} />);
    expect(container.querySelector('.asking')?.textContent).toBe('Reading the farmable mobs…');
    expect(shell.calls).toEqual([
      {
        cmd: 'farm_board',
        args: {
          filter: { zone: '', kind: 'any', mob: '', item: '', bounds: [], sort: { by: 'per_kill', descending: true } },
          keep: { kind: 'saved' },
        },
      },
    ]);
    held.waiting[0]?.answer({ ok: full_farm });
    await settle();
    expect([input('Level from').value, input('Level to').value, input('Sold from').value]).toEqual(['50', '60', 'x']);
    expect(input('Per kill from').value).toBe('');
    const filters = container.querySelector('.farm-filters')!;
    expect([...filters.children].slice(0, 5).map((part) => part.className)).toEqual([
      'farm-label', 'farm-input farm-bound', 'quiet', 'farm-input farm-bound', 'farm-unit',
    ]);
    expect(filters.children).toHaveLength(20);
    expect([input('Sold to').className, input('Sold to').title]).toEqual(['farm-input farm-bound farm-wrong', 'Write a whole number.']);
    expect(input('Level to').hasAttribute('title')).toBe(false);
    expect(container.querySelector('.farm-count')?.textContent).toBe('3 of 412 mobs');
    expect(screen.getByRole('button', { name: 'Save' })).toBeTruthy();
  });

  it('sends each keystroke of a bound as typed, the edited field once and last', async () => {
    const { shell, last } = await shown(ready((board) => (board.filter.bounds = [])));
    type('Level from', '5');
    expect(last().args).toMatchObject({ filter: { bounds: [{ field: 'level', from: '5', to: '' }] }, keep: { kind: 'asked' } });
    type('Level from', '50');
    expect(last().args).toMatchObject({ filter: { bounds: [{ field: 'level', from: '50', to: '' }] } });
    type('Level to', '7');
    type('Kills/h to', ' 9 ');
    type('Level to', '');
    type('Level from', '');
    expect((last().args.filter as { bounds: unknown }).bounds).toEqual([
      { field: 'kills', from: '', to: ' 9 ' },
      { field: 'level', from: '', to: '' },
    ]);
    expect(shell.calls).toHaveLength(7);
  });

  it('edits names, zone and kind on the form, keeping what an older answer says out of it', async () => {
    const held = held_answers();
    install_shell(held.responder);
    render(<FarmingScreen generation={0} onOpen={() => {}} />);
    held.waiting[0]?.answer({ ok: full_farm });
    await settle();
    type('Mob', 'ur');
    type('Drops', 'Essence');
    fireEvent.change(screen.getByRole('combobox', { name: 'Zone' }), { target: { value: 'Winterspring' } });
    fireEvent.change(screen.getByRole('combobox', { name: 'Kind' }), { target: { value: 'rare_elite' } });
    expect(held.waiting.at(-1)?.call.args).toEqual({
      filter: {
        zone: 'Winterspring',
        kind: 'rare_elite',
        mob: 'ur',
        item: 'Essence',
        bounds: [{ field: 'level', from: '50', to: '60' }, { field: 'sold', from: 'x', to: '' }],
        sort: { by: 'per_kill', descending: true },
      },
      keep: { kind: 'asked' },
    });
    held.waiting.at(-1)?.answer({ ok: full_farm });
    await settle();
    expect(input('Mob').value).toBe('ur');
    expect((screen.getByRole('combobox', { name: 'Kind' }) as HTMLSelectElement).value).toBe('rare_elite');
  });

  it('clears to the board\'s own bounds and sort, and saves the form, again at each press and on a market change', async () => {
    const answer = ready((board) => (board.filter.sort = { by: 'kills', descending: false }));
    const { shell, last, rerender } = await shown(answer);
    fireEvent.click(screen.getByRole('button', { name: 'Save' }));
    expect(last().args).toEqual({ filter: answer.kind === 'ready' && answer.board.filter, keep: { kind: 'save' } });
    expect(screen.getByRole('button', { name: 'Saved' })).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Saved' }));
    expect(shell.calls).toHaveLength(3);
    rerender(<FarmingScreen generation={1} onOpen={() => {}} />);
    expect(last().args.keep).toEqual({ kind: 'save' });
    type('Mob', 'ooze');
    fireEvent.click(screen.getByRole('button', { name: 'Clear' }));
    expect(last().args).toEqual({
      filter: {
        zone: '',
        kind: 'any',
        mob: '',
        item: '',
        bounds: [{ field: 'level', from: '', to: '' }, { field: 'sold', from: '', to: '' }],
        sort: { by: 'kills', descending: false },
      },
      keep: { kind: 'asked' },
    });
    expect(screen.getByRole('button', { name: 'Save' })).toBeTruthy();
  });

  it('shows a failure in place of the form, and the draft again with the next answer', async () => {
    let failing = false;
    install_shell(() => (failing ? { err: { kind: 'server', detail: 'The service is out of reach.' } } : { ok: full_farm }));
    const { container, rerender } = render(<FarmingScreen generation={0} onOpen={() => {}} />);
    await settle();
    failing = true;
    type('Mob', 'ooze');
    await settle();
    expect(container.querySelector('.broke-title')?.textContent).toBe('The farming could not be read.');
    expect(container.querySelector('.farm-bar')).toBeNull();
    failing = false;
    rerender(<FarmingScreen generation={1} onOpen={() => {}} />);
    await settle();
    expect(input('Mob').value).toBe('ooze');
  });
});

describe('the table', () => {
  it('heads the columns with the sort of the form, and plain heads past the sorts', async () => {
    const { container } = await shown(ready((board) => (board.filter.sort = { by: 'mob', descending: false })));
    expect(heads(container)).toEqual([
      ['ascending', 'sort sort-current sort-up'],
      ['none', 'sort'],
      ['none', 'sort'],
      ['none', 'sort'],
      ['none', 'sort'],
      ['none', 'sort'],
      ['none', 'sort'],
      [null, 'plain'],
    ]);
    const mob = container.querySelector('thead th')!;
    expect(mob.getAttribute('title')).toBe('');
    expect(container.querySelectorAll('thead th')[7]?.getAttribute('title')).toBe('Kills an hour for one player');
  });

  it('turns the current column and chooses another in its first direction, showing it at once', async () => {
    const { container, last } = await shown();
    fireEvent.click(screen.getByRole('button', { name: 'Per kill' }));
    expect(last().args).toMatchObject({ filter: { sort: { by: 'per_kill', descending: false } }, keep: { kind: 'asked' } });
    expect(heads(container)[4]).toEqual(['ascending', 'sort sort-current sort-up']);
    fireEvent.click(screen.getByRole('button', { name: 'Zone' }));
    expect(last().args).toMatchObject({ filter: { sort: { by: 'zone', descending: false } } });
    fireEvent.click(screen.getByRole('button', { name: 'Chance' }));
    expect(last().args).toMatchObject({ filter: { sort: { by: 'chance', descending: true } } });
    expect(heads(container)[6]).toEqual(['descending', 'sort sort-current']);
  });

  it('lays out fitted columns, the mob rows and their cells with hover titles only where a column fills', async () => {
    const { container } = await shown();
    const cols = [...container.querySelectorAll('.scroll-x > table > colgroup > col')];
    expect(cols.map((col) => col.getAttribute('style'))).toEqual([
      '--chars: 22;', '--chars: 5;', null, '--chars: 8;', '--chars: 9;', null, '--chars: 6;', '--chars: 7;',
    ]);
    const row = container.querySelector('tbody tr')!;
    expect(row.className).toBe('farm-row');
    expect(row.children[0]?.getAttribute('title')).toBe('Winterfall Ursa');
    expect([...row.children].slice(1).map((td) => [td.className, td.getAttribute('title')])).toEqual([
      ['cell', null],
      ['cell', 'Winterspring'],
      ['cell tone-quiet', null],
      ['cell cell-profit', null],
      ['cell', 'Essence of Water'],
      ['cell', null],
      ['cell', null],
    ]);
  });

  it('opens one mob at a time, keeps it open while answers hold it, and opens a drop as its item', async () => {
    const onOpen = vi.fn();
    let answer = full_farm;
    install_shell(() => ({ ok: answer }));
    const { container, rerender } = render(<FarmingScreen generation={0} onOpen={onOpen} />);
    await settle();
    const mob = (name: string) => screen.getByRole('button', { name: new RegExp(name) });
    fireEvent.click(mob('Winterfall Ursa'));
    fireEvent.click(mob('Glutinous Ooze'));
    expect(container.querySelectorAll('.book-row')).toHaveLength(1);
    expect(mob('Glutinous Ooze').getAttribute('aria-expanded')).toBe('true');
    expect(mob('Glutinous Ooze').closest('tr')?.className).toBe('farm-row farm-row-open');
    expect(mob('Glutinous Ooze').querySelector('.farm-caret')?.textContent).toBe('▾');
    const book = container.querySelector('.book-row td')!;
    expect(book.getAttribute('colspan')).toBe('8');
    expect([...book.querySelectorAll('th')].map((th) => th.textContent)).toEqual(['Drop', 'Chance', 'Each', 'Per kill']);
    fireEvent.click(screen.getByRole('button', { name: 'Globe of Water' }));
    expect(onOpen).toHaveBeenCalledWith('i:7079');
    answer = ready((board) => {
      if (board.list.kind === 'rows') board.list.table.rows = board.list.table.rows.filter((row) => row.npc !== 'n:6559');
    });
    rerender(<FarmingScreen generation={1} onOpen={onOpen} />);
    await settle();
    expect(container.querySelector('.book-row')).toBeNull();
    answer = full_farm;
    rerender(<FarmingScreen generation={2} onOpen={onOpen} />);
    await settle();
    expect(container.querySelector('.book-row')).toBeTruthy();
    fireEvent.click(mob('Glutinous Ooze'));
    expect(container.querySelector('.book-row')).toBeNull();
  });

  it('shows the sentence of no mobs under a kept form, and an empty filter list as its bare container', async () => {
    const { container } = await shown(
      ready((board) => {
        board.list = { kind: 'none', says: 'No mob drops that.' };
        board.filters = [];
        board.zones = [];
      }),
    );
    expect(container.querySelector('.card > p.quiet')?.textContent).toBe('No mob drops that.');
    expect(container.querySelector('.farm-filters')?.children).toHaveLength(0);
    expect(container.querySelector('.farm-zone')?.children).toHaveLength(0);
    expect(container.querySelector('.farm-bar')).toBeTruthy();
  });
});

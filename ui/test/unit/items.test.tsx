import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ItemListView } from '../../src/screens/items/ItemListView';
import { ItemsScreen } from '../../src/screens/items/ItemsScreen';
import type { ItemListAnswer } from '../../src/records/market';
import { held_answers, install_shell, remove_shell } from './fake_shell';
import { copy, full_item, full_items, full_tooltip } from './fixtures';

afterEach(() => remove_shell());

const settle = () => act(async () => new Promise((resolve) => setTimeout(resolve, 0)));
const search = () => screen.getByRole('searchbox', { name: 'Find an item' }) as HTMLInputElement;
const type = (text: string) => fireEvent.change(search(), { target: { value: text } });

const ready = (change: (list: Extract<ItemListAnswer, { kind: 'ready' }>['list']) => void): ItemListAnswer => {
  const answer = copy(full_items);
  if (answer.kind === 'ready') change(answer.list);
  return answer;
};

async function shown(onOpen = () => {}) {
  const shell = install_shell(() => ({ ok: full_items }));
  const view = render(<ItemListView generation={0} onOpen={onOpen} />);
  await settle();
  return { ...view, shell };
}

describe('the item list', () => {
  it('waits under the title and the search box, having asked by sales with an empty search', () => {
    const held = held_answers();
    const shell = install_shell(held.responder);
    const { container } = render(<ItemListView generation={0} onOpen={() => {}} />);
    const parts = [...(container.querySelector('.screen')?.children ?? [])].map((part) => part.className);
    expect(parts).toEqual(['screen-head', 'search-input', 'asking']);
    expect(screen.getByText('Reading the items…')).toBeTruthy();
    expect(search().placeholder).toBe('Find an item');
    expect(shell.calls).toEqual([{ cmd: 'item_list', args: { sort: 'sales', asked: '' } }]);
  });

  it('heads the table with sortable and fixed columns as the service marks them', async () => {
    const { container } = await shown();
    expect(container.querySelector('.card > p.quiet')?.textContent).toBe('7 of 1,204 items, by sales');
    const heads = [...container.querySelectorAll('thead th')];
    expect(heads.map((th) => th.textContent)).toHaveLength(8);
    expect(heads[2]?.getAttribute('title')).toBe('The median of the last two weeks');
    expect(heads[2]?.querySelector('button')).toBeNull();
    const sorted = heads[4]?.querySelector('button');
    expect(heads[4]?.hasAttribute('title')).toBe(false);
    expect([sorted?.className, sorted?.title, sorted?.textContent]).toEqual(['sort sort-current', 'Sort by sales', 'Sold per hour']);
    expect(heads[1]?.querySelector('button')?.className).toBe('sort');
  });

  it.each([
    ['Iron Ore', ['', 'num', 'num', 'num profit', 'num', 'tone-up', 'num', 'cell tone-up']],
    ['Arcanite Bar', ['', 'num', 'num', 'num profit', 'num', 'tone-quiet', 'num', 'cell cell-profit']],
    ['Nexus Crystal', ['', 'num', 'num', 'num profit', 'num', 'tone-caution', 'num', 'cell tone-caution']],
    ['Runecloth', ['', 'num', 'num', 'num profit', 'num', 'tone-up', 'num', 'cell tone-down']],
    ['Major Mana Potion', ['', 'num', 'num', 'num profit', 'num', 'tone-plain', 'num', 'cell']],
  ])('gives the row of %s its eight cells in their classes', async (name, classes) => {
    const { container } = await shown();
    const row = [...container.querySelectorAll('tbody tr')].find((tr) => tr.querySelector('.item-name')?.textContent === name);
    expect(row?.className).toBe('pick');
    expect([...(row?.children ?? [])].map((td) => td.className)).toEqual(classes);
  });

  it('shows every field of a row and opens the item only from its name', async () => {
    const onOpen = vi.fn();
    const { container } = await shown(onOpen);
    const row = container.querySelector('tbody tr')!;
    expect([...row.children].map((td) => td.textContent)).toEqual([
      'Iron Ore', '1320', '145', '21050', '42', 'Every hour', '1,340', 'High',
    ]);
    expect(row.querySelectorAll('.money')[1]?.getAttribute('aria-label')).toBe('14 gold 5 silver');
    expect(container.querySelectorAll('tbody tr')[3]?.children[3]?.textContent).toBe('—');
    fireEvent.click(row);
    expect(onOpen).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole('button', { name: 'Nexus Crystal' }));
    expect(onOpen).toHaveBeenCalledWith('i:20725');
  });

  it('draws an empty list as its line and headings only', async () => {
    install_shell(() => ({ ok: ready((list) => (list.rows = [])) }));
    const { container } = render(<ItemListView generation={0} onOpen={() => {}} />);
    await settle();
    expect(container.querySelectorAll('thead th')).toHaveLength(8);
    expect(container.querySelectorAll('tbody tr')).toHaveLength(0);
  });
});

describe('searching and sorting', () => {
  it('asks at every change of the text, exactly as typed, and shows only the newest answer', async () => {
    const held = held_answers();
    const shell = install_shell(held.responder);
    render(<ItemListView generation={0} onOpen={() => {}} />);
    type('i');
    type('ir');
    held.waiting[2]?.answer({ ok: ready((list) => (list.shown = 'ir')) });
    await settle();
    held.waiting[1]?.answer({ ok: ready((list) => (list.shown = 'i')) });
    await settle();
    expect(screen.getByText('ir')).toBeTruthy();
    expect(screen.queryByText('i')).toBeNull();
    type(' ir ');
    type('');
    expect(shell.calls.map((call) => call.args.asked)).toEqual(['', 'i', 'ir', ' ir ', '']);
    held.waiting[4]?.answer({ ok: ready((list) => (list.shown = 'everything')) });
    await settle();
    held.waiting[3]?.answer({ ok: ready((list) => (list.shown = 'blanks')) });
    await settle();
    expect(screen.getByText('everything')).toBeTruthy();
    expect(screen.queryByText('blanks')).toBeNull();
  });

  it('sorts by a new word with the current text, and asks nothing for the current word or a fixed heading', async () => {
    const { container, shell } = await shown();
    type('ore');
    await settle();
    fireEvent.click(screen.getByRole('button', { name: 'Sold per hour' }));
    fireEvent.click(screen.getByText('Usual price'));
    expect(shell.calls).toHaveLength(2);
    fireEvent.click(screen.getByRole('button', { name: 'Profit each' }));
    expect(shell.calls.at(-1)).toEqual({ cmd: 'item_list', args: { sort: 'profit', asked: 'ore' } });
    await settle();
    // The mark is the service's: this answer still marks sales.
    expect(container.querySelector('.sort-current')?.textContent).toBe('Sold per hour');
    fireEvent.click(screen.getByRole('button', { name: 'Profit each' }));
    expect(shell.calls).toHaveLength(3);
  });

  it('keeps the search box and its focus while a failure replaces the table, and brings a table back after', async () => {
    let failing = true;
    install_shell(() =>
      failing ? { err: { kind: 'account', detail: 'Sign in to Tavik to see the market.' } } : { ok: full_items },
    );
    const { container, rerender } = render(<ItemListView generation={0} onOpen={() => {}} />);
    search().focus();
    type('bar');
    await settle();
    expect(container.querySelector('.broke-title')?.textContent).toBe('The item list could not be read.');
    expect(container.querySelector('.broke .quiet')?.textContent).toBe('Sign in to Tavik to see the market.');
    expect(document.activeElement).toBe(search());
    failing = false;
    rerender(<ItemListView generation={1} onOpen={() => {}} />);
    await settle();
    expect(container.querySelector('.broke')).toBeNull();
    expect(container.querySelectorAll('tbody tr')).toHaveLength(7);
    expect(search().value).toBe('bar');
  });
});

describe('the Items screen', () => {
  it('shows the chosen item, and a fresh list after the way back', async () => {
    const shell = install_shell((call) => ({
      ok: call.cmd === 'item_list' ? full_items : call.cmd === 'item_page' ? full_item : full_tooltip,
    }));
    const onBack = vi.fn();
    const { rerender } = render(
      <ItemsScreen generation={0} chosen={{ kind: 'none' }} onOpen={() => {}} onBack={onBack} />,
    );
    await settle();
    type('ore');
    fireEvent.click(screen.getByRole('button', { name: 'Demand' }));
    await settle();
    rerender(<ItemsScreen generation={0} chosen={{ kind: 'chosen', key: 'i:2772' }} onOpen={() => {}} onBack={onBack} />);
    await settle();
    expect(screen.queryByRole('searchbox')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: '← All items' }));
    expect(onBack).toHaveBeenCalledTimes(1);
    rerender(<ItemsScreen generation={0} chosen={{ kind: 'none' }} onOpen={() => {}} onBack={onBack} />);
    expect(search().value).toBe('');
    expect(screen.getByText('Reading the items…')).toBeTruthy();
    expect(shell.of('item_list').at(-1)?.args).toEqual({ sort: 'sales', asked: '' });
  });
});

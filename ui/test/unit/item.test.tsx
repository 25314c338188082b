import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ItemPageView } from '../../src/item/ItemPageView';
import type { ItemAnswer, MarketChartView } from '../../src/records/item';
import { ChartView } from '../../src/chart/ChartView';
import { held_answers, install_shell, remove_shell, type Call, type Envelope } from './fake_shell';
import { copy, full_item, full_tooltip } from './fixtures';

afterEach(() => remove_shell());

const settle = () => act(async () => new Promise((resolve) => setTimeout(resolve, 0)));

function answering(item: () => Envelope, tooltip: () => Envelope = () => ({ ok: full_tooltip })) {
  return install_shell((call: Call) => (call.cmd === 'item_tooltip' ? tooltip() : item()));
}

const ready = (change: (page: Extract<ItemAnswer, { kind: 'ready' }>['page']) => void): ItemAnswer => {
  const answer = copy(full_item);
  if (answer.kind === 'ready') change(answer.page);
  return answer;
};

describe('asking', () => {
  it('shows the back button and the waiting line first, and asks the tooltip only once the page has come', async () => {
    const held = held_answers();
    const shell = install_shell(held.responder);
    const back = vi.fn();
    render(<ItemPageView generation={0} itemKey="i:2772" onBack={back} />);
    expect(screen.getByText('Reading the item…')).toBeTruthy();
    expect(shell.calls).toEqual([{ cmd: 'item_page', args: { key: 'i:2772' } }]);
    held.waiting[0]?.answer({ ok: full_item });
    await settle();
    expect(screen.getByText('Reading the tooltip from Wowhead…')).toBeTruthy();
    expect(shell.calls[1]).toEqual({ cmd: 'item_tooltip', args: { key: 'i:2772' } });
    fireEvent.click(screen.getByRole('button', { name: '← All items' }));
    expect(back).toHaveBeenCalledTimes(1);
  });

  it('asks the page again on a market change, keeps it on view meanwhile, and leaves the tooltip alone', async () => {
    const shell = answering(() => ({ ok: full_item }));
    const { rerender } = render(<ItemPageView generation={0} itemKey="i:2772" onBack={() => {}} />);
    await settle();
    const held = held_answers();
    install_shell(held.responder);
    rerender(<ItemPageView generation={1} itemKey="i:2772" onBack={() => {}} />);
    expect(screen.getByRole('heading', { name: 'Iron Ore' })).toBeTruthy();
    expect(held.waiting.map((waiting) => waiting.call.cmd)).toEqual(['item_page']);
    held.waiting[0]?.answer({ ok: ready((page) => (page.name = 'Iron Ore, later')) });
    await settle();
    expect(screen.getByRole('heading', { name: 'Iron Ore, later' })).toBeTruthy();
    expect(screen.getByLabelText('Tooltip')).toBeTruthy();
    expect(held.waiting.map((waiting) => waiting.call.cmd)).toEqual(['item_page']);
    expect(shell.of('item_tooltip')).toHaveLength(1);
  });

  it('drops the answer of a replaced ask, even when it comes last', async () => {
    const held = held_answers();
    install_shell(held.responder);
    const { rerender } = render(<ItemPageView generation={0} itemKey="first" onBack={() => {}} />);
    rerender(<ItemPageView generation={0} itemKey="second" onBack={() => {}} />);
    held.waiting[1]?.answer({ ok: ready((page) => (page.name = 'Second')) });
    await settle();
    held.waiting[0]?.answer({ ok: ready((page) => (page.name = 'First')) });
    await settle();
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe('Second');
  });

  it.each([
    ['a CommandError', { err: { kind: 'account', detail: 'Sign in to Tavik to see the market.' } }, 'Sign in to Tavik to see the market.'],
    [
      "the shell's text",
      { reject: 'invalid args `key` for command `item_page`: command item_page missing required key key' },
      'invalid args `key` for command `item_page`: command item_page missing required key key',
    ],
  ] as const)('shows the failure of %s', async (_, envelope, detail) => {
    answering(() => envelope);
    const { container } = render(<ItemPageView generation={0} itemKey="x" onBack={() => {}} />);
    await settle();
    expect(container.querySelector('.broke-title')?.textContent).toBe('The item could not be read.');
    expect(container.querySelector('.broke .quiet')?.textContent).toBe(detail);
  });

  it('shows an unknown item as its empty state and asks no tooltip', async () => {
    const unknown = { kind: 'unknown', empty: { title: 'Not in the market', body: 'Nobody listed it.', steps: ['Scan again'] } };
    const shell = answering(() => ({ ok: unknown }));
    render(<ItemPageView generation={0} itemKey="x" onBack={() => {}} />);
    await settle();
    expect(screen.getByRole('heading', { name: 'Not in the market' })).toBeTruthy();
    expect(shell.of('item_tooltip')).toHaveLength(0);
  });

  it('shows a failed tooltip in the card alone', async () => {
    answering(
      () => ({ ok: full_item }),
      () => ({ err: { kind: 'server', detail: 'out of reach' } }),
    );
    const { container } = render(<ItemPageView generation={0} itemKey="x" onBack={() => {}} />);
    await settle();
    await settle();
    expect(container.querySelector('.tooltip-card')?.className).toBe('tooltip-card tooltip-waiting');
    expect(container.querySelector('.tooltip-card')?.textContent).toBe('The tooltip could not be read: out of reach');
    expect(screen.getByRole('heading', { name: 'Iron Ore' })).toBeTruthy();
  });
});

describe('a ready page from a full answer', () => {
  async function shown(answer: ItemAnswer = full_item) {
    answering(() => ({ ok: answer }));
    const view = render(<ItemPageView generation={0} itemKey="i:2772" onBack={() => {}} />);
    await settle();
    await settle();
    return view.container;
  }

  it('lays the parts out in order', async () => {
    const container = await shown();
    const parts = [...(container.querySelector('.screen')?.children ?? [])].map((part) => part.className);
    expect(parts).toEqual(['back', 'screen-head', 'item-top', 'card flip-call', 'card flip-call', 'card', 'card', 'card']);
    expect(container.querySelector('h1')?.className).toBe('item-title quality-common');
    expect(container.querySelector('.screen-sub')?.textContent).toBe('Trade goods · Metal and stone');
    expect(container.querySelectorAll('.item-top .tile')).toHaveLength(4);
  });

  it('words a deal around its amounts', async () => {
    const container = await shown();
    const line = container.querySelector('.flip-call .flip-line');
    expect(line?.textContent).toBe(
      'Buy every ore listed under 1580, for 1320 each. Relist them at 1580: 181 profit each, 3620 in all.',
    );
    expect(line?.querySelector('.profit .money')?.getAttribute('aria-label')).toBe('1 gold 81 silver');
    const vendor = container.querySelectorAll('.flip-call .flip-line')[2];
    expect(vendor?.textContent).toContain(' each. Sell them to a vendor for 125: ');
  });

  it('words the disenchant deal and lists what it gives', async () => {
    const container = await shown();
    const card = [...container.querySelectorAll('.card')].find((c) => c.textContent?.startsWith('Disenchant'));
    expect([...(card?.querySelectorAll('th') ?? [])].map((th) => th.textContent)).toEqual(['Chance', 'You get', 'Worth']);
    expect(card?.querySelectorAll('tbody tr')).toHaveLength(3);
    expect(card?.querySelector('.flip-line')?.textContent).toBe(
      'Buy the 12 cheapest for 140 each and disenchant them: about 85 profit each, 1020 in all. Chance of profit on each: 68%.',
    );
  });

  it('sets each listing bar to its share', async () => {
    const container = await shown();
    const bars = [...container.querySelectorAll<HTMLElement>('.book-bar')].map((bar) => bar.style.getPropertyValue('--share'));
    expect(bars).toEqual(['100%', '70%', '45%', '15%', '1%']);
    expect(container.querySelector('.book-cell')?.closest('.card')?.lastElementChild?.textContent).toBe(
      'And 38 more at higher prices.',
    );
  });

  it('draws the tooltip lines, told apart by position', async () => {
    const container = await shown();
    const lines = [...container.querySelectorAll('.tooltip-card > p')].map((p) => [p.className, p.textContent]);
    expect(lines).toEqual([
      ['tooltip-name quality-common', 'Iron Ore'],
      ['tooltip-line', 'Max Stack: 20'],
      ['tooltip-line', 'Trade GoodsMetal'],
      ['tooltip-line tooltip-flavor', '"Smelted into iron bars."'],
      ['tooltip-line quality-uncommon', 'Requires Mining (125)'],
      ['tooltip-line', 'Sell Price: 5'],
      ['tooltip-source', 'Tooltip from Wowhead'],
    ]);
  });

  it('shows the parts that have nothing to show as nothing', async () => {
    const container = await shown(
      ready((page) => {
        page.flip = { kind: 'deals', deals: [] };
        page.disenchant = { kind: 'hidden' };
        page.book = { kind: 'rows', rows: [], more: 'Nothing more.' };
      }),
    );
    const parts = [...(container.querySelector('.screen')?.children ?? [])].map((part) => part.className);
    expect(parts).toEqual(['back', 'screen-head', 'item-top', 'card', 'card']);
    expect(container.querySelectorAll('.book-bar')).toHaveLength(0);
    expect(screen.getByText('Nothing more.')).toBeTruthy();
    const none = await shown(ready((page) => (page.flip = { kind: 'none', says: 'Nothing to flip today.' })));
    expect(none.querySelector('.plan-empty')?.textContent).toBe('Nothing to flip today.');
  });
});

describe('the market chart', () => {
  it('shows a waiting chart as its title and sentence only', () => {
    const view: MarketChartView = { kind: 'waiting', title: 'Price and sales', says: 'Two more scans are needed.' };
    const { container } = render(<ChartView view={view} />);
    expect(container.querySelector('.card-title')?.textContent).toBe('Price and sales');
    expect(container.querySelector('.waiting')?.textContent).toBe('Two more scans are needed.');
    expect(container.querySelector('.verdict, figure, details')).toBeNull();
  });

  it("puts the service's numbers in the drawing and its lengths, unchanged, in custom properties", () => {
    if (full_item.kind !== 'ready') throw new Error('the fixture is a ready page');
    const { container } = render(<ChartView view={full_item.page.market} />);
    expect(container.querySelector('.verdict')?.className).toBe('verdict tone-up');
    const plots = container.querySelectorAll('.market-plots > .panel-box, .market-plots > .panel-bars');
    expect([...plots].map((plot) => plot.className)).toEqual(['panel-box', 'panel-box panel-bars']);
    const first = plots[0];
    expect([...(first?.querySelectorAll('line') ?? [])].map((line) => line.getAttribute('y1'))).toEqual(['20', '50', '80']);
    expect(first?.querySelectorAll('polyline')).toHaveLength(2);
    expect(first?.querySelector('polyline')?.getAttribute('class')).toBe('series slot-one');
    const bar = plots[1]?.querySelector<HTMLElement>('.flow-bar');
    expect(bar?.className).toBe('flow-bar slot-three');
    expect(['--left', '--width', '--top', '--height'].map((name) => bar?.style.getPropertyValue(name))).toEqual([
      '0.80%',
      '5.54%',
      '70%',
      '30%',
    ]);
    expect(plots[1]?.querySelector('polyline')).toBeNull();
    const y_label = container.querySelector<HTMLElement>('.y-label');
    expect([y_label?.textContent, y_label?.style.getPropertyValue('--at')]).toEqual(['16g', '20%']);
    const columns = [...container.querySelectorAll<HTMLElement>('.market-hover > div')];
    expect(columns).toHaveLength(14);
    expect(columns[0]?.className).toBe('hover-col');
    expect(columns[13]?.className).toBe('hover-col tip-left');
    expect(columns[0]?.tabIndex).toBe(0);
    expect(columns[0]?.style.getPropertyValue('--line')).toBe('50%');
    expect(container.querySelector('details.numbers')?.hasAttribute('open')).toBe(false);
    expect(container.querySelectorAll('details.numbers tbody tr')).toHaveLength(14);
  });
});

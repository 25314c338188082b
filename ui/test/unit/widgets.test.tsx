import { fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import type { Cell, Heading, Money, StatTile } from '../../src/records/shared';
import { AskingLine, EmptyView, HowDetails, ReadFailure, TileRow } from '../../src/widgets/blocks';
import { ItemName } from '../../src/widgets/items';
import { MoneyRun } from '../../src/widgets/money';
import { OpenableTable } from '../../src/widgets/openable_table';
import { CellView, FitColumn, column_fills } from '../../src/widgets/table';

const coins = (container: HTMLElement) =>
  [...container.querySelectorAll('.money > span')].map((coin) => [coin.textContent, coin.className]);

describe('MoneyRun', () => {
  it('draws the coins in order with the digits as sent, and says the amount only as its label', () => {
    const money: Money = {
      coins: [
        { amount: '12', unit: 'gold' },
        { amount: '5', unit: 'silver' },
        { amount: '0', unit: 'copper' },
      ],
      said: '12 gold 5 silver',
    };
    const { container } = render(<MoneyRun money={money} />);
    expect(coins(container)).toEqual([
      ['12', 'coin coin-gold'],
      ['5', 'coin coin-silver'],
      ['0', 'coin coin-copper'],
    ]);
    expect(container.querySelector('.money')?.getAttribute('aria-label')).toBe('12 gold 5 silver');
    expect(container.textContent).toBe('1250');
  });

  it('keeps the label of an amount without coins', () => {
    const { container } = render(<MoneyRun money={{ coins: [], said: 'nothing' }} />);
    expect(container.innerHTML).toBe('<span class="money" aria-label="nothing"></span>');
  });
});

describe('classes picked by the record words', () => {
  it.each([
    ['plain', 'tile', 'tile-delta tone-plain'],
    ['up', 'tile', 'tile-delta tone-up'],
    ['gold', 'tile tile-gold', 'tile-delta tone-gold'],
    ['caution', 'tile', 'tile-delta tone-caution'],
  ] as const)('a %s tile', (tone, tile, delta) => {
    const tiles: StatTile[] = [{ label: 'Price', value: { kind: 'plain', text: '3' }, delta: '+1', tone }];
    const { container } = render(<TileRow tiles={tiles} />);
    expect(container.querySelector('.tiles > div')?.className).toBe(tile);
    expect(container.querySelector('.tile-delta')?.className).toBe(delta);
  });

  it.each([
    ['plain', 'cell'],
    ['quiet', 'cell tone-quiet'],
    ['gold', 'cell cell-profit'],
    ['down', 'cell tone-down'],
  ] as const)('a %s cell', (tone, classes) => {
    const cell: Cell = { figure: { kind: 'plain', text: '7' }, tone };
    const { container } = render(
      <table>
        <tbody>
          <tr>
            <CellView cell={cell} fill={false} />
          </tr>
        </tbody>
      </table>,
    );
    expect(container.querySelector('td')?.className).toBe(classes);
  });

  it('an item of unknown quality', () => {
    const { container } = render(<ItemName name="Odd thing" quality="unknown" />);
    expect(container.innerHTML).toBe('<span class="item-name quality-unknown">Odd thing</span>');
  });
});

describe('fitted tables', () => {
  const columns: Heading[] = [
    { label: 'Buy', hint: '', fit: { kind: 'chars', chars: 9 } },
    { label: 'Why', hint: '', fit: { kind: 'fills' } },
  ];

  it.each([
    [0, false],
    [1, true],
    [2, false],
  ])('column %i fills: %s', (n, fills) => {
    expect(column_fills(columns, n)).toBe(fills);
  });

  it('gives a hover title only to a cell whose column fills, in words not digits', () => {
    const money: Cell = {
      figure: { kind: 'money', money: { coins: [{ amount: '3', unit: 'gold' }], said: '3 gold' } },
      tone: 'gold',
    };
    const { container } = render(
      <table>
        <tbody>
          <tr>
            <CellView cell={money} fill={true} />
            <CellView cell={money} fill={false} />
          </tr>
        </tbody>
      </table>,
    );
    const [fills, fixed] = [...container.querySelectorAll('td')];
    expect(fills?.getAttribute('title')).toBe('3 gold');
    expect(fixed?.hasAttribute('title')).toBe(false);
  });

  it('sets a column of characters by its count alone', () => {
    const { container } = render(
      <table>
        <colgroup>
          <FitColumn fit={{ kind: 'chars', chars: 14 }} />
          <FitColumn fit={{ kind: 'fills' }} />
        </colgroup>
      </table>,
    );
    const [chars, fills] = [...container.querySelectorAll('col')];
    expect(chars?.className).toBe('col-chars');
    expect(chars?.style.getPropertyValue('--chars')).toBe('14');
    expect(fills?.outerHTML).toBe('<col>');
  });
});

describe('the lines every board shows', () => {
  it('reads and fails in one line each', () => {
    const { container } = render(
      <>
        <AskingLine what="the auction house" />
        <ReadFailure what="flip list" detail="No sign-in." />
      </>,
    );
    expect(container.querySelector('.asking')?.textContent).toBe('Reading the auction house…');
    expect(container.querySelector('.broke-title')?.textContent).toBe('The flip list could not be read.');
    expect(container.querySelector('.broke .quiet')?.textContent).toBe('No sign-in.');
  });

  it('draws an empty state and a how fold, also with nothing in their lists', () => {
    const { container } = render(
      <>
        <EmptyView empty={{ title: 'Nothing yet', body: 'Scan the auction house.', steps: [] }} />
        <HowDetails sections={[]} />
      </>,
    );
    expect(container.querySelector('.empty-steps')?.children).toHaveLength(0);
    expect(container.querySelector('details.how')?.textContent).toBe('How is this worked out?');
    expect(container.querySelector('details.how')?.hasAttribute('open')).toBe(false);
  });
});

describe('the table whose rows open', () => {
  type Row = { name: string; cells: Cell[] };
  const table = (names: string[]) => (
    <OpenableTable<Row>
      first={{ kind: 'fills' }}
      columns={[]}
      heads={<th>Name</th>}
      rows={names.map((name) => ({ name, cells: [] }))}
      keyOf={(row) => row.name}
      opened={(row) => <p>{`inside ${row.name}`}</p>}
    />
  );

  it.each([
    ['moves down', ['b', 'a', 'c'], ['a', 'c', 'b']],
    ['moves up', ['a', 'c', 'b'], ['b', 'a', 'c']],
    ['gets a row before it', ['b', 'c'], ['a', 'b', 'c']],
    ['loses the row before it', ['a', 'b', 'c'], ['b', 'c']],
  ])('keeps an opened row, its content and its focus when it %s', (_, before, after) => {
    const { container, rerender } = render(table(before));
    const caret = screen.getByRole('button', { name: 'b' });
    caret.focus();
    fireEvent.click(caret);
    const content = container.querySelector('.book-row p');
    rerender(table(after));
    const rows = [...container.querySelectorAll('tbody > tr')].map((tr) => tr.textContent);
    expect(rows).toEqual(after.flatMap((name) => (name === 'b' ? ['\u25BEb', 'inside b'] : [`\u25B8${name}`])));
    expect(screen.getByRole('button', { name: 'b' })).toBe(caret);
    expect(caret.getAttribute('aria-expanded')).toBe('true');
    expect(container.querySelector('.book-row p')).toBe(content);
    expect(document.activeElement).toBe(caret);
  });
});

import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { ShufflesScreen } from '../../src/screens/shuffles/ShufflesScreen';
import { ShuffleCardView } from '../../src/screens/shuffles/ShuffleCardView';
import { crafts_of } from '../../src/screens/shuffles/crafts';
import type { ProfessionAnswer, ShuffleAnswer, ShuffleCard } from '../../src/records/shuffle';
import { held_answers, install_shell, remove_shell, type Call, type Envelope } from './fake_shell';
import { a_batch, copy, full_profession, full_shuffles } from './fixtures';

afterEach(() => remove_shell());

const settle = () => act(async () => new Promise((resolve) => setTimeout(resolve, 0)));
const texts = (nodes: Iterable<Element>) => [...nodes].map((node) => node.textContent);

const board = (change: (b: Extract<ShuffleAnswer, { kind: 'ready' }>['board']) => void): ShuffleAnswer => {
  const answer = copy(full_shuffles);
  if (answer.kind === 'ready') change(answer.board);
  return answer;
};
const page = (change: (p: Extract<ProfessionAnswer, { kind: 'ready' }>['page']) => void): ProfessionAnswer => {
  const answer = copy(full_profession);
  if (answer.kind === 'ready') change(answer.page);
  return answer;
};
const cards = () => {
  const answer = full_profession;
  if (answer.kind !== 'ready' || answer.page.shuffles.kind !== 'cards') throw new Error('the fixture holds cards');
  return answer.page.shuffles.cards;
};
const belt = (): ShuffleCard => copy(cards()[0]!);
const bag = (): ShuffleCard => copy(cards()[1]!);

function answering(answers: Partial<Record<string, () => Envelope>>) {
  return install_shell((call: Call) => answers[call.cmd]?.() ?? { reject: `Command ${call.cmd} not found` });
}
const standard = () =>
  answering({
    shuffle_board: () => ({ ok: full_shuffles }),
    shuffle_profession: () => ({ ok: full_profession }),
    shuffle_batch: () => ({ ok: a_batch }),
  });

describe('the board', () => {
  it('lays out its head, the best shuffles and one tile per profession', async () => {
    const shell = standard();
    const { container } = render(<ShufflesScreen generation={0} />);
    expect(container.textContent).toBe('Reading the shuffles…');
    await settle();
    expect(shell.calls).toEqual([{ cmd: 'shuffle_board', args: {} }]);
    const parts = [...(container.querySelector('.screen')?.children ?? [])].map((part) => part.className);
    expect(parts).toEqual(['screen-head', 'card top-shuffles', 'cat-grid']);
    expect(container.querySelector('.screen-title')?.textContent).toBe('Shuffles');
    const first = container.querySelector('.top-scroll tbody tr')!;
    expect([first.className, first.getAttribute('tabindex')]).toEqual(['pick', '0']);
    expect([...first.children].map((td) => td.className)).toEqual(['', '', 'tone-plain', 'cell', 'cell', 'cell', 'cell tone-gold', 'cell']);
    const bag_row = container.querySelectorAll('.top-scroll tbody tr')[1]!;
    expect(texts(bag_row.querySelectorAll('.chip.tone-plain'))).toEqual(['Tailoring 260', 'Rune thread']);
    expect(bag_row.children[2]?.className).toBe('tone-quiet');
    const tiles = [...container.querySelectorAll('.cat-grid > button')];
    expect(tiles).toHaveLength(12);
    expect(tiles[5]?.className).toBe('cat cat-quiet art-first-aid');
    expect(tiles[0]?.className).toBe('cat art-alchemy');
    expect(texts(tiles[3]!.querySelectorAll('.cat-text > span'))).toEqual(['Enchanting', '7 shuffles']);
    expect(tiles[3]?.querySelector('.cat-art')?.getAttribute('aria-hidden')).toBe('true');
  });

  it('shows the sentence for no top shuffles in place of the table', async () => {
    answering({ shuffle_board: () => ({ ok: board((b) => (b.top.rows = [])) }) });
    const { container } = render(<ShufflesScreen generation={0} />);
    await settle();
    expect(container.querySelector('.top-shuffles table')).toBeNull();
    expect(container.querySelector('.top-shuffles p.screen-sub')?.textContent).toBe('No shuffle pays today.');
  });

  it.each([
    ['a quiet tile', (c: HTMLElement) => fireEvent.click(c.querySelector('.art-cooking')!), 'cooking'],
    ['a click on a top row', (c: HTMLElement) => fireEvent.click(c.querySelectorAll('.top-scroll tbody tr')[2]!), 'alchemy'],
    ['Enter on a top row', (c: HTMLElement) => fireEvent.keyDown(c.querySelectorAll('.top-scroll tbody tr')[1]!, { key: 'Enter' }), 'tailoring'],
  ])('opens a profession by %s, sorted by most each', async (_, press, profession) => {
    const shell = standard();
    const { container } = render(<ShufflesScreen generation={0} />);
    await settle();
    press(container);
    expect(shell.calls.at(-1)).toEqual({ cmd: 'shuffle_profession', args: { profession, sort: 'most_each' } });
  });
});

describe("a profession's page", () => {
  async function opened() {
    const shell = standard();
    const view = render(<ShufflesScreen generation={0} />);
    await settle();
    fireEvent.click(view.container.querySelector('.art-tailoring')!);
    expect(view.container.textContent).toBe('Reading the shuffles…');
    await settle();
    await settle();
    return { ...view, shell };
  }

  it('draws the back button, the banner with its sorts, the cards and the how sections', async () => {
    const { container } = await opened();
    const parts = [...(container.querySelector('.screen')?.children ?? [])].map((part) => part.className);
    expect(parts).toEqual(['back', 'banner art-tailoring', 'shuffles', 'how']);
    expect(container.querySelector('.back')?.textContent).toBe('‹ All professions');
    const sorts = container.querySelector('.banner .segmented')!;
    expect(sorts.getAttribute('role')).toBeNull();
    expect(texts(sorts.children)).toEqual(['Order', 'Most profit each', 'Fewest steps']);
    expect([...sorts.querySelectorAll('button')].map((b) => [b.className, b.getAttribute('aria-checked')])).toEqual([
      ['segment segment-current', null],
      ['segment', null],
    ]);
    const card = container.querySelector('.shuffle')!;
    expect(texts(card.querySelectorAll('.receipt-facts > span'))).toEqual(['Tailoring 265', 'Rune thread', 'Profit each6010', 'Sold a day31']);
    expect(texts(card.querySelectorAll('.tags > li'))).toEqual(['Steady seller', 'Thin margin']);
    expect(card.querySelector('.tags > li')?.className).toBe('chip tone-up');
    expect(container.querySelectorAll('.shuffle')[1]?.querySelector('.tags')?.children).toHaveLength(0);
  });

  it('draws a receipt row by row and its sum in the tone of the line', async () => {
    const { container } = await opened();
    const rows = container.querySelectorAll('.shuffle')[0]!.querySelectorAll('.receipt tbody tr');
    expect(rows).toHaveLength(5);
    expect([...rows[1]!.children].map((td) => [td.className, td.textContent])).toEqual([
      ['receipt-step', 'Buy'],
      ['receipt-count', '1'],
      ['', 'Rune Thread'],
      ['tone-quiet', 'vendor'],
      ['receipt-money', '50'],
      ['receipt-money', '50'],
    ]);
    expect(rows[4]?.className).toBe('receipt-sum tone-gold');
    expect(rows[4]?.children[0]?.getAttribute('colspan')).toBe('5');
  });

  it('asks again for a new sort, drops a stale answer, and asks nothing for the current sort', async () => {
    const held = held_answers();
    const { container, shell } = await opened();
    install_shell(held.responder);
    fireEvent.click(screen.getByRole('button', { name: 'Most profit each' }));
    fireEvent.click(screen.getByRole('button', { name: 'Fewest steps' }));
    expect(held.waiting.map((w) => w.call)).toEqual([
      { cmd: 'shuffle_profession', args: { profession: 'tailoring', sort: 'fewest_steps' } },
    ]);
    expect(container.querySelector('.segment-current')?.textContent).toBe('Most profit each');
    fireEvent.click(screen.getByRole('button', { name: 'Most profit each' }));
    held.waiting[1]?.answer({ ok: page((p) => (p.says = 'by most each')) });
    await settle();
    held.waiting[0]?.answer({ ok: page((p) => (p.says = 'by fewest steps')) });
    await settle();
    expect(screen.getByText('by most each')).toBeTruthy();
    expect(shell.of('shuffle_batch')).toHaveLength(1);
  });

  it('keeps a card with its count across a market change, asking no batch again', async () => {
    const { container, shell, rerender } = await opened();
    fireEvent.click(container.querySelector('[aria-label="One craft more"]')!);
    rerender(<ShufflesScreen generation={1} />);
    await settle();
    expect(shell.of('shuffle_profession')).toHaveLength(2);
    expect(shell.of('shuffle_batch')).toHaveLength(1);
    expect((container.querySelector('.batch-input') as HTMLInputElement).value).toBe('2');
  });

  it('shows only the sentence of no shuffles, and goes back to a fresh board', async () => {
    const { container, shell, rerender } = await opened();
    answering({ shuffle_profession: () => ({ ok: page((p) => (p.shuffles = { kind: 'none', says: 'Nothing pays.' })) }) });
    rerender(<ShufflesScreen generation={1} />);
    await settle();
    const parts = [...(container.querySelector('.screen')?.children ?? [])].map((part) => part.className);
    expect(parts).toEqual(['back', 'banner art-tailoring', 'quiet', 'how']);
    const again = held_answers();
    install_shell(again.responder);
    fireEvent.click(screen.getByRole('button', { name: '‹ All professions' }));
    expect(container.textContent).toBe('Reading the shuffles…');
    expect(again.waiting.map((w) => w.call.cmd)).toEqual(['shuffle_board']);
    expect(shell.of('shuffle_board')).toHaveLength(1);
  });

  it('draws a failed page without a back button', async () => {
    answering({
      shuffle_board: () => ({ ok: full_shuffles }),
      shuffle_profession: () => ({ err: { kind: 'server', detail: 'The service is out of reach.' } }),
    });
    const { container } = render(<ShufflesScreen generation={0} />);
    await settle();
    fireEvent.click(container.querySelector('.art-mining')!);
    await settle();
    expect(container.querySelector('.back')).toBeNull();
    expect(container.querySelector('.broke-title')?.textContent).toBe('The shuffles could not be read.');
  });
});

describe("a card's crafts", () => {
  const box = () => screen.getByRole('textbox', { name: 'Crafts' }) as HTMLInputElement;
  const more = () => screen.getByRole('button', { name: 'One craft more' }) as HTMLButtonElement;
  const fewer = () => screen.getByRole('button', { name: 'One craft fewer' }) as HTMLButtonElement;
  const commit = (text: string) => {
    fireEvent.change(box(), { target: { value: text } });
    fireEvent.keyDown(box(), { key: 'Enter' });
  };
  const sum = (container: HTMLElement) => container.querySelector('.receipt-sum .receipt-money')?.textContent;

  it('steps within its batches without asking, and asks beyond them', async () => {
    const held = held_answers();
    install_shell(held.responder);
    const { container } = render(<ShuffleCardView card={belt()} />);
    expect(fewer().disabled).toBe(true);
    expect(sum(container)).toBe('6010');
    fireEvent.click(more());
    fireEvent.click(more());
    expect([box().value, sum(container), more().disabled]).toEqual(['3', '18010', true]);
    commit('5');
    expect(held.waiting.map((w) => w.call)).toEqual([{ cmd: 'shuffle_batch', args: { key: 's-tail-belt', crafts: 5 } }]);
    expect(container.querySelector('.asking')?.textContent).toBe('Reading 5 crafts…');
    fireEvent.click(fewer());
    expect(held.waiting.at(-1)?.call.args).toEqual({ key: 's-tail-belt', crafts: 4 });
    held.waiting[0]?.answer({ ok: a_batch });
    await settle();
    expect(container.querySelector('.asking')?.textContent).toBe('Reading 4 crafts…');
    fireEvent.click(fewer());
    expect(held.waiting).toHaveLength(2);
    expect(sum(container)).toBe('18010');
    held.waiting[1]?.answer({ ok: a_batch });
    await settle();
    expect(sum(container)).toBe('18010');
  });

  it.each([
    ['a batch', { ok: a_batch }, (c: HTMLElement) => sum(c), '930'],
    ['a short answer', { ok: { kind: 'short', says: 'Only 3 listed.' } }, (c: HTMLElement) => c.querySelector('.shuffle > p.quiet')?.textContent, 'Only 3 listed.'],
    ['a gone answer', { ok: { kind: 'gone', says: 'This shuffle no longer pays.' } }, (c: HTMLElement) => c.querySelector('.shuffle > p.quiet')?.textContent, 'This shuffle no longer pays.'],
    ['a failure', { reject: 'invalid args `crafts` for command `shuffle_batch`: too large' }, (c: HTMLElement) => c.querySelector('.broke-title')?.textContent, 'The 1 crafts could not be read.'],
  ] as const)('asks one craft at once for a card without batches, and shows %s', async (_, envelope, seen, expected) => {
    const shell = install_shell(() => envelope as Envelope);
    const { container } = render(<ShuffleCardView card={bag()} />);
    expect(container.querySelector('.asking')?.textContent).toBe('Reading 1 crafts…');
    expect(shell.calls).toEqual([{ cmd: 'shuffle_batch', args: { key: 's-tail-bag', crafts: 1 } }]);
    await settle();
    expect(seen(container)).toBe(expected);
    expect(more().disabled).toBe(false);
  });

  it.each([
    ['7.9', '7.9', 7n],
    ['12abc', '12abc', 12n],
    ['blanks before 5', '   5', 5n],
    ['+3', '+3', 3n],
    ['a number past the exact doubles, digit for digit', '123456789012345678901234', 123456789012345678901234n],
    ['leading zeros', '007', 7n],
    ['an empty box', '', undefined],
    ['letters', 'abc', undefined],
    ['0', '0', undefined],
    ['-2', '-2', undefined],
    ['-0', '-0', undefined],
    ['a number past the finite', '9'.repeat(400), undefined],
  ])('reads %s', (_, text, count) => {
    expect(crafts_of(text)).toBe(count);
  });

  it('puts the count back for a box that does not read, and leaves a text that reads as the count', () => {
    install_shell(() => ({ ok: a_batch }));
    render(<ShuffleCardView card={belt()} />);
    fireEvent.click(more());
    commit('-2');
    expect(box().value).toBe('2');
    commit('02');
    expect(box().value).toBe('02');
    fireEvent.change(box(), { target: { value: '3 crafts' } });
    fireEvent.blur(box());
    expect(box().value).toBe('3');
  });

  it('keeps every digit of a count past the exact doubles, in the box, the ask and the failure', async () => {
    const sent: string[] = [];
    window.webkit = {
      messageHandlers: {
        tavik: {
          postMessage: (message: string) => {
            sent.push(message);
            return Promise.resolve(JSON.stringify({ reject: 'too large' }));
          },
        },
      },
    };
    const { container } = render(<ShuffleCardView card={belt()} />);
    commit('123456789012345678901234');
    expect(box().value).toBe('123456789012345678901234');
    expect(container.querySelector('.asking')?.textContent).toBe('Reading 123456789012345678901234 crafts…');
    expect(sent).toEqual(['{"cmd":"shuffle_batch","args":{"key":"s-tail-belt","crafts":123456789012345678901234}}']);
    await settle();
    expect(container.querySelector('.broke-title')?.textContent).toBe('The 123456789012345678901234 crafts could not be read.');
    fireEvent.click(fewer());
    expect(box().value).toBe('123456789012345678901233');
  });
});

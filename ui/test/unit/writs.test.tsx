import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { WritsScreen } from '../../src/screens/writs/WritsScreen';
import type { WritAnswer } from '../../src/records/writ';
import { held_answers, install_shell, remove_shell, type Call, type Envelope } from './fake_shell';
import { copy, full_writs, writs_are_sent } from './fixtures';

afterEach(() => remove_shell());

const settle = () => act(async () => new Promise((resolve) => setTimeout(resolve, 0)));
const texts = (nodes: Iterable<Element>) => [...nodes].map((node) => node.textContent);

const ready = (change: (board: Extract<WritAnswer, { kind: 'ready' }>['board']) => void): WritAnswer => {
  const answer = copy(full_writs);
  if (answer.kind === 'ready') change(answer.board);
  return answer;
};

function answering(send: () => Envelope | Promise<Envelope> = () => ({ ok: writs_are_sent })) {
  return install_shell((call: Call) => (call.cmd === 'send_writs' ? send() : { ok: full_writs }));
}

async function shown(onOpen = () => {}) {
  const view = render(<WritsScreen generation={0} onOpen={onOpen} />);
  await settle();
  return view;
}

const send_button = () => screen.getByRole('button', { name: 'Put the route in the game' }) as HTMLButtonElement;

describe('the writ board', () => {
  it('asks cheaper half and fifty first, and lays out the choices, the count, the send button and both tables', async () => {
    const held = held_answers();
    const shell = install_shell(held.responder);
    const { container } = render(<WritsScreen generation={0} onOpen={() => {}} />);
    expect(texts(container.querySelectorAll('.screen > *'))).toEqual(['Writs', 'Reading the writs…']);
    expect(shell.calls).toEqual([{ cmd: 'writ_board', args: { keep: 'cheaper_half', detour: 'fifty' } }]);
    held.waiting[0]?.answer({ ok: full_writs });
    await settle();
    const keep = screen.getByRole('radiogroup', { name: 'Keep' });
    expect(keep.className).toBe('segmented');
    expect(keep.firstElementChild?.className).toBe('segmented-label');
    expect([...keep.querySelectorAll('button')].map((b) => [b.textContent, b.className, b.getAttribute('aria-checked')])).toEqual([
      ['Cheapest quarter', 'segment', 'false'],
      ['Cheaper half', 'segment segment-current', 'true'],
      ['Every writ', 'segment', 'false'],
    ]);
    expect(screen.getByRole('radio', { name: '50 yards', checked: true })).toBeTruthy();
    expect(container.querySelector('.farm-count')?.textContent).toBe('9 writs on a route of 4 stops');
    expect([send_button().className, send_button().title]).toEqual(['button', 'Writes the route for the Tavik addon']);
    const [route, writs] = container.querySelectorAll('.card');
    expect(texts(route!.querySelectorAll('th'))).toEqual(['Stop', 'Writs', 'Pays', 'Note']);
    const stop = route!.querySelector('tbody tr')!;
    expect([stop.children[0]?.className, stop.children[0]?.getAttribute('title')]).toEqual(['col-item', 'Ironforge, the Commons']);
    expect(stop.children[3]?.getAttribute('title')).toBe('Buy the ore on the auction house first');
    expect(stop.children[2]?.hasAttribute('title')).toBe(false);
    const row = writs!.querySelector('tbody tr')!;
    expect(row.className).toBe('pick');
    expect(row.children[0]?.getAttribute('title')).toBe('Iron Ore');
    expect([...row.children[0]!.children].map((part) => [part.className, part.textContent])).toEqual([
      ['item-name', 'Writ: 20 Iron Ore'],
      ['copy-name', 'Copy'],
    ]);
    expect(row.querySelector('.copy-name')?.getAttribute('title')).toBe('Copy "Iron Ore" to paste in the auction house');
    expect([...row.children].slice(1).map((td) => [td.className, td.getAttribute('title')])).toEqual([
      ['cell', null],
      ['cell', null],
      ['cell cell-profit', null],
      ['cell', 'Ironforge, the Commons'],
    ]);
  });

  it('asks again at every choice press, the current one too, showing only the newest board', async () => {
    const held = held_answers();
    install_shell(held.responder);
    const { container } = render(<WritsScreen generation={0} onOpen={() => {}} />);
    held.waiting[0]?.answer({ ok: full_writs });
    await settle();
    fireEvent.click(screen.getByRole('radio', { name: 'Cheaper half' }));
    fireEvent.click(screen.getByRole('radio', { name: 'Every writ' }));
    fireEvent.click(screen.getByRole('radio', { name: 'Any' }));
    expect(held.waiting.slice(1).map((w) => w.call.args)).toEqual([
      { keep: 'cheaper_half', detour: 'fifty' },
      { keep: 'every', detour: 'fifty' },
      { keep: 'every', detour: 'every' },
    ]);
    expect(screen.getByRole('radio', { name: 'Cheaper half', checked: true })).toBeTruthy();
    held.waiting[3]?.answer({ ok: ready((board) => (board.says = 'newest')) });
    await settle();
    held.waiting[2]?.answer({ ok: ready((board) => (board.says = 'older')) });
    await settle();
    expect(container.querySelector('.farm-count')?.textContent).toBe('newest');
  });

  it('opens a writ from its row, but neither from its copy button nor from the route', async () => {
    answering();
    const writeText = vi.fn(() => Promise.resolve());
    Object.defineProperty(navigator, 'clipboard', { value: { writeText }, configurable: true });
    const onOpen = vi.fn();
    const { container } = await shown(onOpen);
    const row = container.querySelectorAll('.card')[1]!.querySelectorAll('tbody tr')[1]!;
    fireEvent.click(row.querySelector('.copy-name')!);
    await settle();
    expect(writeText).toHaveBeenCalledWith('Copper Bar');
    expect(row.querySelector('.copy-name')?.textContent).toBe('Copied');
    fireEvent.click(container.querySelector('.card tbody tr')!);
    expect(onOpen).not.toHaveBeenCalled();
    fireEvent.click(row.children[2]!);
    expect(onOpen).toHaveBeenCalledWith('i:2840');
  });

  it('shows an empty answer without choices, and a failure in place of the board', async () => {
    let answer: Envelope = { ok: { kind: 'empty', empty: { title: 'No writs', body: 'No writ pays.', steps: [] } } };
    install_shell(() => answer);
    const { container, rerender } = render(<WritsScreen generation={0} onOpen={() => {}} />);
    await settle();
    expect(screen.getByRole('heading', { name: 'No writs' })).toBeTruthy();
    expect(screen.queryByRole('radiogroup')).toBeNull();
    answer = { err: { kind: 'server', detail: 'The service is out of reach.' } };
    rerender(<WritsScreen generation={1} onOpen={() => {}} />);
    await settle();
    expect(container.querySelector('.broke-title')?.textContent).toBe('The writs could not be read.');
    expect(container.querySelector('.broke .quiet')?.textContent).toBe('The service is out of reach.');
  });
});

describe('sending the route', () => {
  it('sends the newest choice at once, disabled while it runs, and shows what was said and how to load it', async () => {
    const held = held_answers();
    const shell = install_shell((call) => (call.cmd === 'send_writs' ? held.responder(call) : { ok: full_writs }));
    const { container } = await shown();
    install_shell(held.responder);
    fireEvent.click(screen.getByRole('radio', { name: 'Cheapest quarter' }));
    fireEvent.click(send_button());
    expect(send_button().disabled).toBe(true);
    expect(held.waiting.map((w) => w.call)).toEqual([
      { cmd: 'writ_board', args: { keep: 'cheapest_quarter', detour: 'fifty' } },
      { cmd: 'send_writs', args: { keep: 'cheapest_quarter', detour: 'fifty' } },
    ]);
    held.waiting[1]?.answer({ ok: writs_are_sent });
    await settle();
    expect(send_button().disabled).toBe(false);
    const strip = container.querySelector('.sent.sent-strip')!;
    expect([...strip.children].map((p) => [p.className, p.textContent])).toEqual([
      ['sent-says', 'The route of 4 stops is in the game.'],
      ['quiet', 'Type /reload in game to load it, then /tavik writs shows the writs and the arrow.'],
    ]);
    held.waiting[0]?.answer({ ok: ready((board) => (board.says = 'new board')) });
    await settle();
    expect(container.querySelector('.sent-says')).toBeTruthy();
    fireEvent.click(send_button());
    expect(container.querySelector('.sent-strip')).toBeNull();
    expect(shell.of('writ_board')).toHaveLength(1);
  });

  it.each([
    ['nothing to send', { ok: { kind: 'nothing', says: 'No writ pays on this route.' } }, 'No writ pays on this route.'],
    [
      'a failure',
      { err: { kind: 'game', detail: 'Writs.lua could not be written for the game: read-only' } },
      'The route could not be sent: Writs.lua could not be written for the game: read-only',
    ],
  ] as const)('shows %s in the caution strip', async (_, envelope, line) => {
    answering(() => envelope);
    const { container } = await shown();
    fireEvent.click(send_button());
    await settle();
    expect(container.querySelector('p.sent-strip.tone-caution')?.textContent).toBe(line);
    expect(screen.getByRole('radiogroup', { name: 'Keep' })).toBeTruthy();
  });

  it('shows an empty send answer inside the card', async () => {
    answering(() => ({ ok: { kind: 'empty', empty: { title: 'Scan first', body: 'Nothing is known.', steps: ['Open the auction house'] } } }));
    const { container } = await shown();
    fireEvent.click(send_button());
    await settle();
    expect(container.querySelector('.card > .empty .empty-title')?.textContent).toBe('Scan first');
  });
});

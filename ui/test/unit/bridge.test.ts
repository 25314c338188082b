import { afterEach, describe, expect, it, vi } from 'vitest';
import { ask_command, error_detail, report_broke, watch_call } from '../../src/bridge/ask';
import { client_broke, gate, item_page, shuffle_batch } from '../../src/bridge/commands';
import { json_text } from '../../src/bridge/json_text';
import { on_market_changed } from '../../src/bridge/events';
import { invoke, no_bridge_text, open_event_door } from '../../src/bridge/shell';
import { install_shell, remove_shell } from './fake_shell';

afterEach(() => {
  remove_shell();
  vi.restoreAllMocks();
});

// What is waited for comes in a few turns of the event loop: a limit only a hang reaches.
const hang = { timeout: 120_000 };

describe('the envelope of a reply', () => {
  it.each([
    ['an answer', { ok: { gate: 'open' } }, { kind: 'answered', value: { gate: 'open' } }],
    ['a null answer', { ok: null }, { kind: 'answered', value: null }],
    [
      'a CommandError shows only its detail',
      { err: { kind: 'server', detail: 'Tavik could not reach its server.' } },
      { kind: 'unreadable', detail: 'Tavik could not reach its server.' },
    ],
    [
      "the shell's own rejection text",
      { reject: 'Command nope not found' },
      { kind: 'unreadable', detail: 'Command nope not found' },
    ],
  ])('%s', async (_, envelope, heard) => {
    install_shell(() => envelope);
    expect(await gate()).toEqual(heard);
  });

  it('rejects with the CommandError object itself, so the page never sees its kind as text', async () => {
    install_shell(() => ({ err: { kind: 'store', detail: 'the price store would not open' } }));
    await expect(invoke('gate', {})).rejects.toEqual({ kind: 'store', detail: 'the price store would not open' });
  });

  it.each([
    ['a reply that is not JSON', 'not json', /^the shell's reply could not be read: /],
    ['a reply with no known envelope', '{"maybe":1}', /^the shell's reply could not be read: \{"maybe":1\}$/],
  ])('turns %s into plain text', async (_, reply, text) => {
    window.webkit = { messageHandlers: { tavik: { postMessage: () => Promise.resolve(reply) } } };
    const heard = await gate();
    expect(heard.kind).toBe('unreadable');
    expect(heard.kind === 'unreadable' && heard.detail).toMatch(text);
  });

  it('fails with a plain text outside the Tavik window', async () => {
    expect(await gate()).toEqual({ kind: 'unreadable', detail: no_bridge_text });
  });

  it('turns a handler that throws into its text form', async () => {
    window.webkit = {
      messageHandlers: {
        tavik: {
          postMessage: () => {
            throw new TypeError('handler gone');
          },
        },
      },
    };
    expect(await gate()).toEqual({ kind: 'unreadable', detail: 'TypeError: handler gone' });
  });
});

describe('what goes out', () => {
  it('sends JSON text with the command and its argument object, empty when it takes none', async () => {
    const sent: unknown[] = [];
    window.webkit = {
      messageHandlers: {
        tavik: {
          postMessage: (message: string) => {
            sent.push(message);
            return Promise.resolve('{"ok":null}');
          },
        },
      },
    };
    await gate();
    await item_page('i:2772');
    await shuffle_batch('card-1', 3n);
    await shuffle_batch('card-1', 123456789012345678901234n);
    expect(sent).toEqual([
      '{"cmd":"gate","args":{}}',
      '{"cmd":"item_page","args":{"key":"i:2772"}}',
      '{"cmd":"shuffle_batch","args":{"key":"card-1","crafts":3}}',
      '{"cmd":"shuffle_batch","args":{"key":"card-1","crafts":123456789012345678901234}}',
    ]);
  });

  it.each([
    ['nested objects and lists', { filter: { bounds: [{ field: 'level', from: '5', to: '' }], sort: { by: 'chance', descending: true } } }],
    ['texts that need escapes', { asked: 'say "hi"\\ \n \u2028 \u0001 ü' }],
    ['null, false and numbers', { a: null, b: false, c: [0, -1.5, 1e21] }],
    ['a field left undefined, and undefined in a list', { a: undefined, b: [undefined, 1] }],
  ])('writes %s as JSON.stringify does', (_, value) => {
    expect(json_text(value)).toBe(JSON.stringify(value));
  });
});

describe('error_detail', () => {
  const no_text_form = Object.create(null) as object;
  it.each([
    ['a text', 'plain words', 'plain words'],
    ['an object with a text detail', { kind: 'game', detail: 'could not be written' }, 'could not be written'],
    ['an object whose detail is no text', { detail: 42 }, '[object Object]'],
    ['an Error', new Error('boom'), 'Error: boom'],
    ['null', null, 'null'],
    ['a number', 7, '7'],
    ['an object without a text form', no_text_form, '[object Object]'],
  ])('%s', (_, failure, text) => {
    expect(error_detail(failure)).toBe(text);
  });

  it('never lets ask_command fail', async () => {
    expect(await ask_command(Promise.reject({ kind: 'clock', detail: 'late' }))).toEqual({
      kind: 'unreadable',
      detail: 'late',
    });
  });
});

describe('reports', () => {
  it('hands back the bare call of client_broke, which fails when the shell refuses it', async () => {
    install_shell(() => ({ reject: 'invalid args `level` for command `client_broke`: unknown variant' }));
    await expect(client_broke('error', 'x')).rejects.toBe(
      'invalid args `level` for command `client_broke`: unknown variant',
    );
  });

  it('writes a refused report to the console and sends it only once', async () => {
    const shell = install_shell(() => ({ reject: 'refused' }));
    const console_error = vi.spyOn(console, 'error').mockImplementation(() => {});
    report_broke('uncaught: boom');
    await vi.waitFor(() => expect(console_error).toHaveBeenCalled(), hang);
    expect(console_error).toHaveBeenCalledWith('the shell did not take a report', 'uncaught: boom', 'refused');
    expect(shell.of('client_broke')).toEqual([{ cmd: 'client_broke', args: { level: 'error', detail: 'uncaught: boom' } }]);
  });

  it("raises a watched failure as an Unheard error named after the act, with the failure's text form", async () => {
    const reasons: unknown[] = [];
    const hear = (reason: unknown) => reasons.push(reason);
    process.on('unhandledRejection', hear);
    try {
      watch_call(Promise.reject({ detail: 'not this' }), 'check a watched failure');
      await vi.waitFor(() => expect(reasons).toHaveLength(1), hang);
    } finally {
      process.off('unhandledRejection', hear);
    }
    expect(String(reasons[0])).toBe('Unheard: check a watched failure: [object Object]');
  });
});

describe('market changes', () => {
  it('hands each event to the listener until it stops listening', async () => {
    open_event_door();
    const heard: unknown[] = [];
    const stop = await on_market_changed((standing) => heard.push(standing));
    window.__tavik_event?.('market_changed', '{"place":"a","last":"b","held":"c","tone":"up"}');
    window.__tavik_event?.('something_else', '{}');
    await stop();
    window.__tavik_event?.('market_changed', '{"place":"x","last":"y","held":"z","tone":"down"}');
    expect(heard).toEqual([{ place: 'a', last: 'b', held: 'c', tone: 'up' }]);
  });

  it('reports an event whose payload does not read, and hands nothing on', async () => {
    open_event_door();
    const shell = install_shell(() => ({ ok: null }));
    const heard: unknown[] = [];
    const stop = await on_market_changed((standing) => heard.push(standing));
    window.__tavik_event?.('market_changed', '{"place":');
    await stop();
    expect(heard).toEqual([]);
    const [report] = shell.of('client_broke');
    expect(report?.args.detail).toMatch(/^a market change could not be read: SyntaxError/);
  });
});

// The shell's script interface: invoke a program command, and hear the program's window events.
//
// A command goes out as JSON text through the window's message handler; the reply is JSON text holding one
// envelope: {"ok": answer}, {"err": CommandError} or {"reject": the shell's own text}. The envelope is needed
// because the web view hands a handler's error to the page as a bare Error, not as the object.

import { json_text } from './json_text';

type MessageHandler = { postMessage(message: string): Promise<unknown> };

declare global {
  interface Window {
    webkit?: { messageHandlers?: { tavik?: MessageHandler } };
    __tavik_event?: (name: string, payload: string) => void;
  }
}

export const no_bridge_text = 'The page is not inside the Tavik window, so it cannot reach the companion.';

function text_form(value: unknown): string {
  try {
    return String(value);
  } catch {
    return Object.prototype.toString.call(value);
  }
}

function open_envelope(reply: unknown): Promise<unknown> {
  if (typeof reply !== 'string') {
    return Promise.reject(`the shell's reply is not text: ${text_form(reply)}`);
  }
  let envelope: unknown;
  try {
    envelope = JSON.parse(reply);
  } catch (error) {
    return Promise.reject(`the shell's reply could not be read: ${text_form(error)}`);
  }
  if (typeof envelope === 'object' && envelope !== null) {
    if ('ok' in envelope) return Promise.resolve(envelope.ok);
    if ('err' in envelope) return Promise.reject(envelope.err);
    if ('reject' in envelope) return Promise.reject(envelope.reject);
  }
  return Promise.reject(`the shell's reply could not be read: ${reply}`);
}

export function invoke(command: string, args: object): Promise<unknown> {
  const handler = window.webkit?.messageHandlers?.tavik;
  if (!handler) return Promise.reject(no_bridge_text);
  let sent: Promise<unknown>;
  try {
    sent = Promise.resolve(handler.postMessage(json_text({ cmd: command, args })));
  } catch (error) {
    return Promise.reject(error);
  }
  return sent.then(open_envelope);
}

type Listener = (payload: string) => void;
const listeners = new Map<string, Map<number, Listener>>();
let next_listener = 0;

// The program calls this with the event's name and its payload as JSON text.
function hear_event(name: string, payload: string): void {
  const heard = listeners.get(name);
  if (!heard) return;
  for (const listener of [...heard.values()]) listener(payload);
}

export function open_event_door(): void {
  window.__tavik_event = hear_event;
}

export function listen(name: string, listener: Listener): Promise<number> {
  const id = ++next_listener;
  let heard = listeners.get(name);
  if (!heard) {
    heard = new Map();
    listeners.set(name, heard);
  }
  heard.set(id, listener);
  return Promise.resolve(id);
}

export function unlisten(name: string, id: number): Promise<void> {
  listeners.get(name)?.delete(id);
  return Promise.resolve();
}

// A stand-in for the window's message handler: records every call and answers through a responder, which may
// hold an answer back until the test releases it.

export type Call = { cmd: string; args: Record<string, unknown> };
export type Envelope = { ok: unknown } | { err: { kind: string; detail: string } } | { reject: string };
export type Responder = (call: Call) => Envelope | Promise<Envelope>;

export type Held = { call: Call; answer: (envelope: Envelope) => void };

export function install_shell(responder: Responder) {
  const calls: Call[] = [];
  window.webkit = {
    messageHandlers: {
      tavik: {
        postMessage(message: string) {
          const call = JSON.parse(message) as Call;
          calls.push(call);
          return Promise.resolve(responder(call)).then((envelope) => JSON.stringify(envelope));
        },
      },
    },
  };
  return {
    calls,
    of: (cmd: string) => calls.filter((call) => call.cmd === cmd),
  };
}

// Answers held back until the test lets them go, in any order it likes.
export function held_answers() {
  const waiting: Held[] = [];
  const responder: Responder = (call) =>
    new Promise<Envelope>((resolve) => {
      waiting.push({ call, answer: resolve });
    });
  return { waiting, responder };
}

export function remove_shell() {
  delete window.webkit;
}

// Installed in the page before its script runs: the window's message handler, answering from fixtures.
// window.__shell.answers maps a command to an envelope, or to a list of envelopes used one by one (the last
// one stays); a command set to "hold" keeps its answers back in window.__shell.held until the check lets go.
// window.__shell.messages keeps each message as the page wrote it, for what parsing would change.
(fixtures) => {
  const shell = {
    calls: [],
    messages: [],
    answers: fixtures,
    held: [],
    violations: [],
    release(cmd, envelope) {
      const at = shell.held.findIndex((waiting) => waiting.cmd === cmd);
      const [waiting] = shell.held.splice(at, 1);
      waiting.resolve(JSON.stringify(envelope));
    },
  };
  window.__shell = shell;
  document.addEventListener('securitypolicyviolation', (event) =>
    shell.violations.push(`${event.violatedDirective} ${event.blockedURI}`),
  );
  window.webkit = {
    messageHandlers: {
      tavik: {
        postMessage(message) {
          shell.messages.push(message);
          const call = JSON.parse(message);
          shell.calls.push(call);
          let answer = shell.answers[call.cmd];
          if (Array.isArray(answer)) answer = answer.length > 1 ? answer.shift() : answer[0];
          if (answer === 'hold') {
            return new Promise((resolve) => shell.held.push({ cmd: call.cmd, args: call.args, resolve }));
          }
          return Promise.resolve(JSON.stringify(answer ?? { reject: `Command ${call.cmd} not found` }));
        },
      },
    },
  };
}

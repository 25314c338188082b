import { act } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { install_shell, remove_shell } from './fake_shell';
import { gates } from './fixtures';

afterEach(() => {
  remove_shell();
  vi.restoreAllMocks();
  document.body.innerHTML = '';
});

const settle = () => act(async () => new Promise((resolve) => setTimeout(resolve, 0)));

// Start-up runs when the bundle loads, so each case loads it afresh.
async function start() {
  vi.resetModules();
  await act(async () => {
    await import('../../src/main');
  });
}

describe('start-up', () => {
  it('mounts nothing and says so when the page has no root element', async () => {
    const shell = install_shell(() => ({ ok: gates.signed_out }));
    const console_error = vi.spyOn(console, 'error').mockImplementation(() => {});
    delete window.__tavik_event;
    await start();
    expect(console_error).toHaveBeenCalledWith('the page has no #root element to mount the companion into');
    expect(window.__tavik_event).toBeUndefined();
    expect(shell.calls).toEqual([]);
  });

  it("mounts the gate, opens the program's event door, and reports uncaught errors and rejections", async () => {
    document.body.innerHTML = '<div id="root"></div>';
    const shell = install_shell(() => ({ ok: gates.signed_out }));
    await start();
    await settle();
    expect(document.querySelector('.gate-title')?.textContent).toBe('Welcome to Tavik');
    expect(typeof window.__tavik_event).toBe('function');
    window.dispatchEvent(new ErrorEvent('error', { message: 'boom' }));
    const rejection = Object.assign(new Event('unhandledrejection'), { reason: new Error('lost') });
    window.dispatchEvent(rejection);
    await settle();
    expect(shell.of('client_broke').map((call) => call.args.detail)).toEqual(
      expect.arrayContaining(['uncaught: boom', 'unhandled: Error: lost']),
    );
  });
});

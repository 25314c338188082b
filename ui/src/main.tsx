// Start-up: report the page's own failures to the program, then mount the gate inside the outer guard.
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { report_broke, text_form } from './bridge/ask';
import { open_event_door } from './bridge/shell';
import { ScreenGuard } from './frame/ScreenGuard';
import { GateScreen } from './gate/GateScreen';
import './style/index.css';

window.addEventListener('error', (event) => report_broke(`uncaught: ${event.message}`));
window.addEventListener('unhandledrejection', (event) => report_broke(`unhandled: ${text_form(event.reason)}`));

const root = document.getElementById('root');
if (!root) {
  console.error('the page has no #root element to mount the companion into');
} else {
  open_event_door();
  createRoot(root).render(
    <StrictMode>
      <ScreenGuard where="The companion">
        <GateScreen />
      </ScreenGuard>
    </StrictMode>,
  );
}

// The page's error boundary: a screen that fails while it is drawn is replaced by a panel and reported.
import { Component, type ErrorInfo, type ReactNode } from 'react';
import { text_form, watch_call } from '../bridge/ask';
import { client_broke } from '../bridge/commands';

type Props = { where: string; children: ReactNode };
type State = { broke: boolean; detail: string };

export class ScreenGuard extends Component<Props, State> {
  state: State = { broke: false, detail: '' };

  static getDerivedStateFromError(error: unknown): State {
    return { broke: true, detail: text_form(error) };
  }

  componentDidCatch(error: unknown, info: ErrorInfo): void {
    const detail = `${this.props.where} broke: ${text_form(error)} ${info.componentStack ?? ''}`;
    watch_call(client_broke('error', detail), 'report a broken screen');
  }

  render() {
    if (!this.state.broke) return this.props.children;
    return (
      <section className="broke">
        <p className="broke-title">{`${this.props.where} broke.`}</p>
        <p className="quiet">{this.state.detail}</p>
        <p className="quiet">Everything else on the rail still works.</p>
        <button type="button" className="button" onClick={() => this.setState({ broke: false, detail: '' })}>
          Try again
        </button>
      </section>
    );
  }
}

import { Component, type ReactNode } from 'react';
import { FatalScreen } from './fatal-screen';

interface State {
  failed: boolean;
}

/** Anything that escapes the screens ends on the fatal screen, whose button renders the tree again. */
export class AppErrorBoundary extends Component<{ children: ReactNode }, State> {
  override state: State = { failed: false };

  static getDerivedStateFromError(): State {
    return { failed: true };
  }

  override componentDidCatch(error: unknown): void {
    console.error(error);
  }

  override render() {
    return this.state.failed ? <FatalScreen onRetry={() => this.setState({ failed: false })} /> : this.props.children;
  }
}

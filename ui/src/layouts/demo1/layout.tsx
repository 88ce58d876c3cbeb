import { LayoutFrame } from '../shared/layout-frame';

/** Placeholder until the app chrome arrives: the page inside the shared frame. */
export default function Layout({ children }: { children?: React.ReactNode }) {
  return <LayoutFrame id="demo1">{children}</LayoutFrame>;
}

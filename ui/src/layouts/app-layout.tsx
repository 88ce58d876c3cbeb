import { lazy, Suspense, type ComponentType, type LazyExoticComponent } from 'react';
import { useAppearance } from '@/config/appearance-hooks';
import { Splash } from '@/shell/splash';
import { LAYOUTS, type LayoutId } from './catalogue';
import { MenuProvider } from './menu/menu-context';

const components = new Map<LayoutId, LazyExoticComponent<ComponentType>>();
const layoutComponent = (id: LayoutId) => {
  let component = components.get(id);
  if (!component) {
    component = lazy(LAYOUTS[id].load);
    components.set(id, component);
  }
  return component;
};

/** The chosen layout around the signed-in pages; a new choice takes effect without a reload. */
export function AppLayout() {
  const Layout = layoutComponent(useAppearance().layout);
  return (
    <MenuProvider>
      <Suspense fallback={<Splash />}>
        <Layout />
      </Suspense>
    </MenuProvider>
  );
}

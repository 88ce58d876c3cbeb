import { useEffect } from 'react';
import { useLocation } from 'react-router-dom';
import { useCan } from '@/auth/hooks';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { SETTINGS_CARDS, type SettingsCard } from '../settings-cards';

function Section({ card }: { card: SettingsCard }) {
  const allowed = useCan(card.permission);
  if (!allowed) return null;
  return (
    <section id={card.anchor} className="scroll-mt-20">
      <card.Card />
    </section>
  );
}

/** "Ayarlar": the settings cards one below the other; an address anchor scrolls to its card. */
export default function SettingsPage() {
  const { hash } = useLocation();
  useEffect(() => {
    const anchor = decodeURIComponent(hash.replace(/^#/, ''));
    if (anchor) document.getElementById(anchor)?.scrollIntoView({ block: 'start' });
  }, [hash]);
  return (
    <>
      <PageHeader />
      <div className="flex flex-col gap-5">
        {SETTINGS_CARDS.map((card) => <Section key={card.anchor} card={card} />)}
      </div>
    </>
  );
}

export interface TourStep {
  target: string;
  text: string;
}

/** The tour in its fixed order; a step runs only when its target is on screen. */
export const TOUR_STEPS: readonly TourStep[] = [
  { target: 'topbar-user', text: 'Burada hesap ayarları, şubeler, ödeme bilgileri ve komisyon bilgilerini görebilir ve düzenleyebilirsiniz.' },
  { target: 'topbar-theme', text: 'Buradan tema ayarlarınızı güncelleyebilirsiniz. Karanlık mod veya açık mod kullanabilirsiniz.' },
  { target: 'topbar-notifications', text: 'Gelen kurum bildirimlerinizi ve özel bildirimleri buradan takip edebilirsiniz.' },
  { target: 'topbar-messages', text: 'Gelen mesajlarınızı yönetebilirsiniz.' },
  { target: 'quick-products', text: 'Bu kısımdan Yoklama cihazı, Servis takip cihazı, Kantin cihazı ve Zil cihazlarını sipariş verebilir ve siparişleriniz takip edebilirsiniz.' },
  { target: 'quick-email', text: 'Bu kısımdan email hesaplarınızı kontol edip gelen emaillerinizi kolaylıkla yönetebilirsiniz.' },
  { target: 'quick-periods', text: 'Bu kısımdan aktif ve pasif dönemlerinizi düzenleyebilirsiniz.' },
  { target: 'quick-notes', text: 'Bu kısımdan kişisel notlarınızı ekleyebilirsiniz ve düzenleyebilirsiniz.' },
  { target: 'quick-users', text: 'Bu kısımdan kurumun kullanıcılarını yönetebilirsiniz.' },
  { target: 'nav-applications', text: 'Bu kısımdan kurumun ön kayıt ve kesin kayıt işlemlerini yönetebilirsiniz.' },
  { target: 'nav-site-operations', text: 'Bu kısımdan kurumsal web sitenizin tüm ayrıntılarını güncelleyebilirsiniz.' },
  { target: 'nav-employees', text: 'Bu kısımdan personelerinizi yönetebilirsiniz.' },
  { target: 'nav-lessons', text: 'Bu kısımdan derslerinizi düzenleyip yönetebilirsiniz.' },
  { target: 'nav-homework', text: 'Bu kısımdan öğrencilerinize ödev verip değerlendirebilirsiniz.' },
  { target: 'nav-finance', text: 'Finans kısmından kurumun tüm finans işlemlerini yönetebilirsiniz.' },
  { target: 'nav-bulk-transactions', text: 'Toplu işlemler sekmesinden veri aktarımını daha hızlı gerçekleştirebilirsiniz.' },
  { target: 'nav-device-operations', text: 'Cihaz işlemlerinde satın alınan ürünlerinizi görüntüleyebilir ve cihazınızın tüm işlemlerini gerçekleştirebilirsiniz.' },
  { target: 'nav-reports', text: 'Kurumunuzun tüm raporlamalarını bu kısımdan alabilirsiniz.' },
  { target: 'nav-tickets', text: 'Bu kısımda herhangi bir sorunuz olması halinde teknik ekip ile iletişime geçebilirsiniz.' },
  { target: 'nav-release-notes', text: 'Tarvona sisteminde yapılan tüm güncellemeleri burada kontrol edebilirsiniz.' },
];

export interface PlacedStep extends TourStep {
  element: Element;
}

/** Drawn and not hidden: it has a box and no ancestor hides it. */
export function isShown(element: Element): boolean {
  if (!(element instanceof HTMLElement) || element.getClientRects().length === 0) return false;
  const style = getComputedStyle(element);
  return style.visibility !== 'hidden' && style.display !== 'none';
}

/** Marks chrome the tour leaves out (the narrow screen's, where the explained sidebars are folded away). */
export const TOUR_OFF = 'data-tour-off';

/** Each step with the first visible element carrying its target; steps without one are left out. */
export function placeSteps(root: ParentNode, shown: (element: Element) => boolean = isShown): PlacedStep[] {
  const placed: PlacedStep[] = [];
  for (const step of TOUR_STEPS) {
    const element = [...root.querySelectorAll(`[data-tour="${step.target}"]`)].find(
      (candidate) => !candidate.closest(`[${TOUR_OFF}]`) && shown(candidate),
    );
    if (element) placed.push({ ...step, element });
  }
  return placed;
}

/** "{{current}} / {{total}}" with the numbers in. */
export const progressText = (current: number, total: number) => '{{current}} / {{total}}'.replace('{{current}}', String(current)).replace('{{total}}', String(total));

import { Link } from 'react-router-dom';
import styles from './legal-page.module.css';

export type LegalDocument = 'distance-sales' | 'privacy' | 'cancel-refund';

const DOCUMENTS: Record<LegalDocument, { title: string; paragraphs: string[] }> = {
  'distance-sales': {
    title: 'Mesafeli Satış Sözleşmesi',
    paragraphs: [
      'Bu sözleşme, Tarvona hizmetlerinin elektronik ortamda satın alınmasına ilişkin olarak tarafların hak ve yükümlülüklerini düzenler.',
      'Hizmetin kapsamı, bedeli ve ödeme koşulları sipariş sırasında alıcıya açıkça gösterilir; alıcı siparişi onaylamadan önce bu bilgileri okuduğunu kabul eder.',
      'Sözleşmeden doğan uyuşmazlıklarda tüketici hakem heyetleri ve tüketici mahkemeleri yetkilidir.',
    ],
  },
  privacy: {
    title: 'Gizlilik ve Güvenlik Politikası',
    paragraphs: [
      'Tarvona, kurumların ve kullanıcıların kişisel verilerini yalnızca hizmetin sunulması amacıyla ve ilgili mevzuata uygun olarak işler.',
      'Veriler şifreli bağlantılar üzerinden iletilir ve yetkisiz erişime karşı korunur; ödeme bilgileri Tarvona tarafından saklanmaz.',
      'Kişisel verilerinize ilişkin taleplerinizi kurumunuz ya da Tarvona destek kanalları aracılığıyla iletebilirsiniz.',
    ],
  },
  'cancel-refund': {
    title: 'Tüketici Hakları – Cayma – İptal İade Koşulları',
    paragraphs: [
      'Alıcı, hizmetin ifasına başlanmamış olması kaydıyla sözleşmenin kurulduğu tarihten itibaren on dört gün içinde cayma hakkını kullanabilir.',
      'Cayma ya da iptal talepleri yazılı olarak iletilir; onaylanan iadeler ödemenin yapıldığı yönteme on dört gün içinde gerçekleştirilir.',
      'İfasına alıcının onayıyla başlanan hizmetlerde cayma hakkı mevzuatın öngördüğü ölçüde sınırlıdır.',
    ],
  },
};

/** The public legal texts; reachable without a session. */
export function LegalPage({ document }: { document: LegalDocument }) {
  const { title, paragraphs } = DOCUMENTS[document];
  return (
    <main className={styles.page}>
      <article className={styles.article}>
        <h1>{title}</h1>
        {paragraphs.map((text) => (
          <p key={text}>{text}</p>
        ))}
        <Link to="/auth/login">Giriş sayfasına dön</Link>
      </article>
    </main>
  );
}

import './print-outs.css';
import type { ReactNode, Ref } from 'react';
import { HtmlContent } from '@/components/app/html-content';
import { PrintArea, PrintField, PrintGrid, PrintHeader, SignatureBlock, SignaturesRow, useLetterhead } from '@/components/app/print-kit';
import { formatDate, formatMoney, formatPhone } from '@/lib/format';
import type { Registration } from '../../api';
import type { DebtSummary } from '../api';
import { detailRows, monthlyDay } from '../detail-rows';
import { accountBadge, summaryBoxes } from './summary-card';

const text = (value: unknown) => (value == null ? '' : String(value));
const nameOf = (value: unknown) =>
  typeof value === 'string' ? value : value && typeof value === 'object' ? text((value as { name?: unknown }).name) : '';

function Section({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section className="print-section">
      <h3 className="print-section-title">{title}</h3>
      {children}
    </section>
  );
}

export function RegistrationPrint({ ref, record, debt }: { ref: Ref<HTMLDivElement>; record: Registration; debt: DebtSummary | undefined }) {
  return (
    <PrintArea ref={ref}>
      <PrintHeader logo={false} />
      <div className="print-person">
        <strong className="print-person-name">{record.name_lastname}</strong>
        <span className="print-outline-badge">{accountBadge(record)}</span>
      </div>
      <p className="print-muted">{[record.parent_name_lastname, record.email].filter(Boolean).join(' · ')}</p>
      <PrintGrid columns={4}>
        {summaryBoxes(record, debt).map((box) => (
          <PrintField key={box.label} label={box.label}>{box.value}</PrintField>
        ))}
      </PrintGrid>
      <Section title="Kayıt Detayları">
        <PrintGrid columns={2}>
          {detailRows(record, true).map((row) => (
            <PrintField key={row.label} label={`${row.label}:`}>{row.value}</PrintField>
          ))}
        </PrintGrid>
      </Section>
    </PrintArea>
  );
}

function StampImage({ height }: { height?: number }) {
  const letterhead = useLetterhead();
  return letterhead?.stamp ? <img className="print-stamp" src={letterhead.stamp} alt="Kaşe" style={height ? { height } : undefined} /> : null;
}

export function AgreementPrint({ ref, record, agreement }: { ref: Ref<HTMLDivElement>; record: Registration; agreement: string }) {
  return (
    <PrintArea ref={ref}>
      <PrintHeader />
      <PrintGrid columns={2}>
        <Section title="Öğrenci Bilgileri">
          <PrintField label="T.C. Kimlik Numarası:">{text(record.identity)}</PrintField>
          <PrintField label="Adı Soyad:">{text(record.name_lastname)}</PrintField>
          <PrintField label="Mail Adresi:">{text(record.email)}</PrintField>
          <PrintField label="Telefon Numarası:">{formatPhone(record.phone)}</PrintField>
          <PrintField label="Başvuru Tarihi:">{formatDate(record.created_at, 'date')}</PrintField>
          <PrintField label="Sınıfı:">{nameOf(record.classes)}</PrintField>
        </Section>
        <Section title="Veli Bilgileri">
          <PrintField label="T.C. Kimlik Numarası:">{text(record.parent_identity)}</PrintField>
          <PrintField label="Adı Soyad:">{text(record.parent_name_lastname)}</PrintField>
          <PrintField label="Mail Adresi:">{text(record.parent_email)}</PrintField>
          <PrintField label="Telefon Numarası:">{formatPhone(record.parent_phone)}</PrintField>
        </Section>
      </PrintGrid>
      <Section title="Kayıt Bilgileri">
        <PrintGrid columns={2}>
          <PrintField label="Kayıt Ücreti:">{formatMoney(record.registration_fee ?? 0)}</PrintField>
          <PrintField label="Ödeme Yöntemi:">{nameOf(record.payment_method)}</PrintField>
          <PrintField label="Aylık Ödeme Dönemi:">{monthlyDay(record.monthly_date, (day) => `Her ayın ${day}. günü`)}</PrintField>
          <PrintField label="Taksit Sayısı:">{text(record.registration_installment?.number_of_installments)}</PrintField>
        </PrintGrid>
      </Section>
      <SignaturesRow>
        <SignatureBlock label="Veli Adı ve Soyadı:">{text(record.parent_name_lastname)}</SignatureBlock>
      </SignaturesRow>
      <div className="print-agreement">
        <HtmlContent html={agreement} unescape={false} />
      </div>
      <PrintGrid columns={2}>
        <Section title="KAYIT OLACAK ÖĞRENCİNİN;">
          <PrintField label="Adı Soyadı:">{text(record.name_lastname)}</PrintField>
          <PrintField label="Telefon Numarası:">{formatPhone(record.phone)}</PrintField>
          <PrintField label="Doğum Tarihi:">{formatDate(record.date_of_birth, 'date')}</PrintField>
        </Section>
        <Section title="Velinin;">
          <PrintField label="Adı Soyadı:">{text(record.parent_name_lastname)}</PrintField>
          <PrintField label="Adresi:">{text(record.address)}</PrintField>
          <PrintField label="Telefon Numarası:">{formatPhone(record.parent_phone)}</PrintField>
        </Section>
      </PrintGrid>
      <div className="print-final-signatures">
        <div className="print-final-signature">
          <strong>KURS MERKEZİ (YETKİLİ KİŞİ)</strong>
          <span>KAŞE</span>
          <span>İMZA</span>
          <StampImage height={100} />
        </div>
        <div className="print-final-signature">
          <strong>VELİ</strong>
          <span>Adı Soyadı :</span>
          <span>İMZA</span>
        </div>
      </div>
    </PrintArea>
  );
}

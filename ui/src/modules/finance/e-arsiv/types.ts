/** A row of the portal's listings. */
export interface GibInvoice {
  uuid: string;
  documentNumber?: string;
  taxOrIdentityNumber?: string;
  titleOrFullName?: string;
  buyerTitleOrFullName?: string;
  documentDate?: string;
  documentType?: string;
  approvalStatus?: string;
}

export const SIGNED = 'Onaylandı';
export const DRAFT = 'Onaylanmadı';
export const DELETED = 'Silinmiş';

export type StatusFilter = 'all' | '1' | '0';

/** The applied filters of a listing, dates as the portal takes them ("dd/MM/yyyy"). */
export interface InvoiceFilters {
  startDate: string;
  endDate: string;
  approvalStatus: StatusFilter;
}

export interface LookupCode {
  type: string;
  name: string;
}

export interface GibLookups {
  countries: LookupCode[];
  currencies: LookupCode[];
  invoiceTypes: LookupCode[];
  unitTypes: LookupCode[];
}

export interface GibRecord {
  id: string | number;
  is_company?: boolean;
  company_name?: string | null;
  name_lastname?: string | null;
  is_current_account?: boolean;
  identity?: string | null;
  tax_number?: string | null;
  tax_office?: string | null;
  address?: string | null;
  email?: string | null;
  phone?: string | null;
  parent_email?: string | null;
  parent_phone?: string | null;
}

export type GibProfile = Record<string, string | null | undefined>;

export interface StudentInvoice {
  uuid?: string | null;
  source?: string | null;
  invoice_url?: string | null;
  not_found?: boolean;
  approvalStatus?: string | null;
  documentNumber?: string | null;
  documentType?: string | null;
  date?: string | null;
  buyer?: string | null;
  buyer_type?: string | null;
  taxOrIdentityNumber?: string | null;
  shared_with_siblings?: boolean;
  total?: number | null;
  payment_id?: number | string | null;
  payment_price?: number | null;
}

export interface StudentInvoices {
  invoices: StudentInvoice[];
  warnings: string[];
}

// The OMR service's form designer: calls and query keys.
import { buildMultipartBody } from '@/components/app/upload';
import { isApiError, omrApiClient, type Id } from '@/lib/api';
import { defineChanges, domainKey, type CompanyId } from '@/lib/query';
import type { FormDesign, Rect, RegionDetection } from './geometry';
import { isRecord, toCalibration, type Calibration, type FormDetail, type PageDetection, type UploadResult } from './state';

export interface FormListItem {
  id: Id;
  name: string;
  status: string;
  has_design: boolean;
  summary?: { lessons?: { name: string; questionCount: number }[]; totalQuestions?: number };
  exam_type?: string | null;
  exam_count?: number | string;
  updated_at?: string;
  form_image?: string | null;
}

export const designerKeys = {
  list: (companyId: CompanyId) => domainKey('omrDesigner', 'form-list', companyId),
  detail: (companyId: CompanyId, formId: Id) => domainKey('omrDesigner', 'form-detail', companyId, { formId }),
};

export const designerChanges = defineChanges({
  archive: (companyId) => ({ refetch: [designerKeys.list(companyId)] }),
  save: (companyId) => ({ stale: [designerKeys.list(companyId)] }),
  publish: (companyId) => ({ stale: [designerKeys.list(companyId)] }),
});

export const DESIGNER_ERROR = 'Bir sorun oluştu.';

/** The service's own message when it sent one, else the designer's plain text. */
export function designerErrorText(error: unknown): string {
  if (isApiError(error) && typeof error.data === 'object' && error.data !== null) {
    const message = (error.data as { message?: unknown }).message;
    if (typeof message === 'string' && message.trim() !== '') return message;
  }
  return DESIGNER_ERROR;
}

export const designerApi = {
  list: async (companyId: CompanyId, signal?: AbortSignal): Promise<FormListItem[]> => {
    const { data } = await omrApiClient.get<unknown>('/omr/designer/form/list', { params: { company_id: companyId }, signal });
    return Array.isArray(data) ? data.filter(isRecord) as unknown as FormListItem[] : [];
  },

  detail: async (companyId: CompanyId, formId: Id, signal?: AbortSignal): Promise<FormDetail> => {
    const { data } = await omrApiClient.get<unknown>('/omr/designer/form/detail', { params: { company_id: companyId, form_id: formId }, signal });
    return isRecord(data) ? (data as FormDetail) : {};
  },

  upload: async (companyId: CompanyId, file: Blob): Promise<UploadResult> => {
    const { data } = await omrApiClient.post<unknown>('/omr/form/upload', buildMultipartBody([['images', file], ['company_id', companyId]]));
    const first: unknown = Array.isArray(data) ? data[0] : undefined;
    if (!isRecord(first)) return {};
    return {
      path: typeof first.path === 'string' && first.path !== '' ? first.path : undefined,
      uri: typeof first.uri === 'string' ? first.uri : undefined,
    };
  },

  detectPage: async (companyId: CompanyId, formImage: string): Promise<PageDetection> =>
    (await omrApiClient.post<PageDetection>('/omr/designer/detect/page', { company_id: companyId, form_image: formImage })).data,

  detectRegion: async (companyId: CompanyId, formImage: string, region: Rect): Promise<RegionDetection> =>
    (await omrApiClient.post<RegionDetection>('/omr/designer/detect/region', {
      company_id: companyId, form_image: formImage, region: [region.x, region.y, region.w, region.h],
    })).data,

  save: async (companyId: CompanyId, body: { formId: Id | null; name: string; examType: string; formImage: string; design: FormDesign }) => {
    const { data } = await omrApiClient.post<{ id: Id; status: string }>('/omr/designer/form/save', {
      company_id: companyId,
      ...(body.formId !== null ? { form_id: body.formId } : {}),
      name: body.name,
      exam_type: body.examType === '' ? null : body.examType,
      form_image: body.formImage,
      design: body.design,
    });
    return data;
  },

  calibrate: async (companyId: CompanyId, formId: Id, sampleImage: string): Promise<Calibration> =>
    toCalibration((await omrApiClient.post<unknown>('/omr/designer/calibrate', { company_id: companyId, form_id: formId, sample_image: sampleImage })).data),

  publish: async (companyId: CompanyId, formId: Id): Promise<{ status: string }> =>
    (await omrApiClient.post<{ status: string }>('/omr/designer/publish', { company_id: companyId, form_id: formId })).data,

  archive: async (companyId: CompanyId, formId: Id): Promise<void> => {
    await omrApiClient.post('/omr/designer/form/archive', { company_id: companyId, form_id: formId });
  },
};



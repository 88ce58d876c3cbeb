// The end-of-day report: its one request and query key.
import { apiClient } from '@/lib/api';
import { domainKey, type CompanyId } from '@/lib/query';
import { reportOf, type EndOfDayReport, type ReportRange } from './report';

/** One request of the page: the range and a run counter, so every submit is a fresh read. */
export type ReportRun = ReportRange & { run: number };

export const reportKeys = {
  endOfDay: (companyId: CompanyId, run: ReportRun) => domainKey('payments', 'end-of-day-report', companyId, run),
};

export const reportApi = {
  endOfDay: async (companyId: CompanyId, range: ReportRange, signal?: AbortSignal): Promise<EndOfDayReport | null> => {
    const { data } = await apiClient.post<unknown>(
      '/payments/end-of-day-report',
      { start_date: range.start_date, end_date: range.end_date, company_id: companyId },
      { signal },
    );
    return reportOf(data);
  },
};

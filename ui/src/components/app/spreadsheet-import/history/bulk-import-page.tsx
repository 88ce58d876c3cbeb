import { Download, FileUp } from 'lucide-react';
import { useQueryClient, type QueryKey } from '@tanstack/react-query';
import { useState } from 'react';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { Button } from '@/components/ui/button';
import { useInstitution } from '@/auth/institution';
import { useCan } from '@/auth/hooks';
import { applyChange, reportOperationError } from '@/lib/query';
import { notify } from '@/lib/toast';
import { BULK_FRAME_TEXTS, BULK_IMPORT_PERMISSION, BULK_MAX_RECORDS } from '../bulk-frame/bulk-frame';
import type { ImportTexts } from '../core/texts';
import type { ImportField, ImportResult } from '../core/types';
import { ImportDialog } from '../dialog/import-dialog';
import { bulkApi, bulkKeys, type BulkKind } from './bulk-api';
import { ImportHistoryTable } from './import-history-table';

export interface BulkImportPageProps {
  kind: BulkKind;
  /** The page's title; the route's when left out. */
  title?: string;
  fields: readonly ImportField[];
  texts?: Partial<ImportTexts>;
  /** Queries marked stale (not read again) once an import went through. */
  staleAfterImport?: readonly QueryKey[];
  /** Shown after an import went through. */
  successMessage?: string;
}


/** A bulk page: the template download and the import in the header, the import history below. */
export function BulkImportPage({ kind, title, fields, texts, staleAfterImport = [], successMessage }: BulkImportPageProps) {
  const { companyId } = useInstitution();
  const mayImport = useCan(BULK_IMPORT_PERMISSION);
  const client = useQueryClient();
  const [open, setOpen] = useState(false);
  const [downloading, setDownloading] = useState(false);

  const downloadTemplate = async () => {
    setDownloading(true);
    try {
      await bulkApi.downloadTemplate(kind, companyId);
    } catch (error) {
      reportOperationError(error);
    } finally {
      setDownloading(false);
    }
  };

  const submit = async (result: ImportResult) => {
    await bulkApi.upload(kind, companyId, result);
    void applyChange(client, { refetch: [bulkKeys.history(kind)], stale: staleAfterImport });
    notify.success(successMessage);
  };

  return (
    <>
      <PageHeader
        title={title}
        actions={
          <>
            <Button variant="outline" busy={downloading} onClick={() => void downloadTemplate()}>
              <Download aria-hidden />
              {BULK_FRAME_TEXTS.downloadTemplate}
            </Button>
            {mayImport && (
              <Button onClick={() => setOpen(true)}>
                <FileUp aria-hidden />
                {BULK_FRAME_TEXTS.bulkAction}
              </Button>
            )}
          </>
        }
      />
      <ImportHistoryTable kind={kind} />
      {mayImport && (
        <ImportDialog open={open} onClose={() => setOpen(false)} fields={fields} texts={texts} maxRecords={BULK_MAX_RECORDS} onSubmit={submit} />
      )}
    </>
  );
}

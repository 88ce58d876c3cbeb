import { File, Folder, FolderPlus, Upload } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { columnsFor, DataTable, queryProps, type RowAction } from '@/components/app/data-table';
import { useConfirm } from '@/components/app/dialogs';
import { Badge } from '@/components/ui/badge';
import { Button } from '@/components/ui/button';
import { Card, CardContent, CardHeader, CardTitle } from '@/components/ui/card';
import { Input } from '@/components/ui/input';
import { useCan } from '@/auth/hooks';
import type { Id } from '@/lib/api';
import { formatDateTime } from '@/lib/format';
import { ROLE } from '@/lib/permissions';
import { reportOperationError } from '@/lib/query';
import { notify } from '@/lib/toast';
import { platform } from '@/platform/platform';
import type { DocumentEntry } from '../api';
import { useDocuments } from '../hooks';
import { detailPath, directorySegments, documentHref, fileSize, openFolder, rootFilter, segmentFilter, withSearch } from '../rules';
import { FolderDialog, UploadDialog } from './document-dialogs';

export const SEARCH_DELAY_MS = 500;
const NOT_OPENABLE = 'Bu dosyanın adresi açılamıyor.';
const column = columnsFor<DocumentEntry>();

export function DocumentsTab({ studentId, studentName }: { studentId: Id; studentName: string }) {
  const navigate = useNavigate();
  const confirm = useConfirm();
  const mayCreate = useCan(ROLE.APPLICATIONS_CREATE);
  const { filter, setFilter, query, createFolder, upload, remove } = useDocuments(studentId);
  const [text, setText] = useState('');
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const [dialog, setDialog] = useState<'folder' | 'upload' | null>(null);
  useEffect(() => () => void (timer.current && clearTimeout(timer.current)), []);

  const cancelSearch = () => {
    if (timer.current) clearTimeout(timer.current);
    timer.current = null;
  };
  const applySearch = (value: string) => {
    cancelSearch();
    setFilter((current) => withSearch(current, value));
  };
  const type = (value: string) => {
    setText(value);
    cancelSearch();
    timer.current = setTimeout(() => applySearch(value), SEARCH_DELAY_MS);
  };
  const goTo = (next: typeof filter) => {
    cancelSearch();
    setText('');
    setFilter(next);
  };

  const open = (entry: DocumentEntry) => {
    if (entry.isDirectory) return setFilter((current) => openFolder(current, entry.name));
    const href = documentHref(entry.url);
    if (href) platform.openExternal(href);
    else notify.error(NOT_OPENABLE);
  };
  const copy = async (entry: DocumentEntry) => {
    const href = documentHref(entry.url);
    if (!href) return void notify.error(NOT_OPENABLE);
    try {
      await platform.clipboard.writeText(href);
      notify.success('Link kopyalandı.');
    } catch (error) {
      reportOperationError(error);
    }
  };
  const askDelete = (entry: DocumentEntry) =>
    void confirm({
      title: 'Klasör / Dosya Sil',
      message: 'Dosya veya klasör silecek. Eğer silmek istediğiniz klasör ise altındaki tüm dosyalar silinecektir.',
      confirmLabel: 'Sil',
      successMessage: 'Klasör veya dosya başarıyla silindi.',
      onConfirm: () => remove.mutateAsync(entry.name),
    });
  const rowActions = (entry: DocumentEntry): RowAction[] => [
    { key: 'copy', label: 'Linki Kopyala', hidden: !entry.url, onClick: () => void copy(entry) },
    { key: 'delete', label: 'Sil', tone: 'destructive', permission: ROLE.APPLICATIONS_DELETE, onClick: () => askDelete(entry) },
  ];
  const columns = [
    column.custom('name', 'Adı', (entry) => (
      <button type="button" className="inline-flex cursor-pointer items-center gap-2 text-left hover:underline" onClick={() => open(entry)}>
        {entry.isDirectory ? <Folder className="size-4 shrink-0 text-warning" aria-hidden /> : <File className="size-4 shrink-0 text-muted-foreground" aria-hidden />}
        <span className="break-all">{entry.name}</span>
      </button>
    ), { size: 320, minSize: 160 }),
    column.custom('size', 'Boyutu', (entry) => fileSize(entry.size), { size: 110 }),
    column.custom('lastModified', 'Son Düzenlenme', (entry) => formatDateTime(entry.lastModified) || '-', { size: 170 }),
    column.actions(),
  ];

  const segments = directorySegments(filter);
  const rows = query.data ?? [];
  return (
    <Card>
      <CardHeader className="flex flex-row flex-wrap items-center justify-between gap-3">
        <CardTitle>Dokümanlar</CardTitle>
        {mayCreate && (
          <div className="flex gap-2">
            <Button variant="outline" size="sm" onClick={() => setDialog('folder')}>
              <FolderPlus aria-hidden />
              Klasör Oluştur
            </Button>
            <Button size="sm" onClick={() => setDialog('upload')}>
              <Upload aria-hidden />
              Dosya Yükle
            </Button>
          </div>
        )}
      </CardHeader>
      <CardContent className="flex flex-col gap-3">
        <Input
          type="search"
          aria-label="Dosya / Klasör Ara"
          placeholder="Dosya / Klasör Ara"
          className="max-w-sm"
          value={text}
          onChange={(event) => type(event.currentTarget.value)}
          onKeyDown={(event) => {
            if (event.key === 'Enter' && timer.current) applySearch(text);
          }}
        />
        <div className="flex flex-wrap items-center justify-between gap-2">
          <nav aria-label="Klasör yolu" className="flex flex-wrap items-center gap-1 text-sm">
            <button
              type="button"
              className="cursor-pointer font-medium text-primary hover:underline"
              onClick={() => {
                goTo(rootFilter(filter));
                void navigate(detailPath('documents', studentId));
              }}
            >
              {studentName} Dosyaları
            </button>
            {segments.map((segment, index) => (
              <span key={`${index}-${segment}`} className="flex items-center gap-1">
                <span aria-hidden>/</span>
                <button type="button" className="cursor-pointer text-primary hover:underline" onClick={() => goTo(segmentFilter(filter, index))}>
                  {segment}
                </button>
              </span>
            ))}
          </nav>
          <Badge tone="info">{rows.length} Adet</Badge>
        </div>
        <DataTable
          {...queryProps(query)}
          data={rows}
          columns={columns}
          pageSizes={false}
          getRowId={(entry) => entry.name}
          rowActions={rowActions}
          layout={{ maxHeight: 700 }}
          empty={{ message: 'Dosya veya klasör bulunamadı.' }}
          bare
        />
      </CardContent>
      <FolderDialog open={dialog === 'folder'} onOpenChange={(next) => setDialog(next ? 'folder' : null)} onCreate={(name) => createFolder.mutateAsync(name)} />
      <UploadDialog open={dialog === 'upload'} onOpenChange={(next) => setDialog(next ? 'upload' : null)} onUpload={(files, onProgress) => upload.mutateAsync({ files, onProgress })} />
    </Card>
  );
}

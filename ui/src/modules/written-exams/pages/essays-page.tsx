import { ChevronRight, FileText, FileType } from 'lucide-react';
import { useState } from 'react';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { openDocument } from '@/components/app/documents';
import { SearchInput } from '@/components/app/filters';
import { Card, CardContent } from '@/components/ui/card';
import { Skeleton } from '@/components/ui/skeleton';
import type { EssayFolder } from '../api';
import { useEssaySearch } from '../hooks';

function Folder({ folder }: { folder: EssayFolder }) {
  const [open, setOpen] = useState(false);
  const files = folder.children ?? [];
  return (
    <li>
      <button type="button" className="flex w-full cursor-pointer items-center gap-2 py-1.5 text-left font-medium" aria-expanded={open} onClick={() => setOpen(!open)}>
        <ChevronRight aria-hidden className={open ? 'size-4 rotate-90 transition-transform' : 'size-4 transition-transform'} />
        {folder.name ?? ''}
      </button>
      {open && (
        <ul className="ml-6 flex flex-col gap-1 pb-2">
          {files.map((file, i) => (
            <li key={`${i}-${file.file_url ?? ''}`}>
              <button type="button" className="flex cursor-pointer items-center gap-2 text-sm hover:underline" onClick={() => openDocument(file.file_url)}>
                {file.file_type === 'pdf' ? (
                  <FileText aria-hidden data-kind="pdf" className="size-4 text-red-600" />
                ) : (
                  <FileType aria-hidden data-kind="document" className="size-4 text-green-600" />
                )}
                {file.file_name ?? ''}
              </button>
            </li>
          ))}
        </ul>
      )}
    </li>
  );
}

/** "Denemeler": the practice papers' folders that have files, closed at first. */
export default function EssaysPage() {
  const { text, setText, submit, query } = useEssaySearch();
  const folders = (query.data ?? []).filter((f) => (f.children ?? []).length > 0);
  return (
    <>
      <PageHeader />
      <Card>
        <CardContent className="flex flex-col gap-4 pt-6">
          <form
            role="search"
            onSubmit={(e) => {
              e.preventDefault();
              submit();
            }}
          >
            <SearchInput value={text} onChange={setText} placeholder="Deneme ara ..." aria-label="Deneme ara" />
          </form>
          {query.isLoading ? (
            <Skeleton className="h-32 w-full" />
          ) : folders.length === 0 ? (
            <p className="py-6 text-center text-muted-foreground">Herhangi bir deneme bulunamadı.</p>
          ) : (
            <ul className="flex flex-col" data-essays="">
              {folders.map((folder) => (
                <Folder key={String(folder.id)} folder={folder} />
              ))}
            </ul>
          )}
        </CardContent>
      </Card>
    </>
  );
}

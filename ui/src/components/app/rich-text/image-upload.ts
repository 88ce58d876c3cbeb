import type { Editor } from '@tiptap/react';
import { useCallback, useState } from 'react';
import { uploadFile } from '@/components/app/upload';
import { reportOperationError } from '@/lib/query';
import { notify } from '@/lib/toast';

export const IMAGE_TYPES = ['image/png', 'image/jpeg', 'image/webp'] as const;
export const IMAGE_MAX_BYTES = 5 * 1024 * 1024;
export const IMAGE_HINT = 'PNG, JPG ya da WebP · en fazla 5 MB';

/** Why a file cannot go into the text, or null when it can. */
export function imageProblem(file: Pick<File, 'name' | 'type' | 'size'>): string | null {
  if (!(IMAGE_TYPES as readonly string[]).includes(file.type)) return `${file.name}: yalnız PNG, JPG ya da WebP görsel eklenebilir.`;
  if (file.size > IMAGE_MAX_BYTES) return `${file.name}: görsel en fazla 5 MB olabilir.`;
  return null;
}

/** The image files among pasted or dropped ones; other files are not the editor's to take. */
export function imageFiles(files: Iterable<File> | null | undefined): File[] {
  return [...(files ?? [])].filter((file) => file.type.startsWith('image/'));
}

/**
 * Uploads images through the panel's upload service and puts each returned address into the text where the
 * cursor is (or where they were dropped). A refused file is named and skipped; the others still go in.
 */
export function useImageUpload(editor: Editor | null) {
  const [busy, setBusy] = useState(false);
  const insert = useCallback(
    async (files: readonly File[], position?: number) => {
      if (!editor || files.length === 0) return;
      const accepted: File[] = [];
      for (const file of files) {
        const problem = imageProblem(file);
        if (problem) notify.error(problem);
        else accepted.push(file);
      }
      if (accepted.length === 0) return;
      setBusy(true);
      try {
        for (const file of accepted) {
          const src = await uploadFile(file);
          if (editor.isDestroyed) return;
          const chain = editor.chain().focus();
          (position === undefined ? chain : chain.setTextSelection(position)).setImage({ src, alt: '' }).run();
          position = undefined;
        }
      } catch (error) {
        reportOperationError(error);
      } finally {
        setBusy(false);
      }
    },
    [editor],
  );
  return { busy, insert };
}

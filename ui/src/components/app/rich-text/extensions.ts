import { Image } from '@tiptap/extension-image';
import { Table, TableCell, TableHeader, TableRow } from '@tiptap/extension-table';
import { TextAlign } from '@tiptap/extension-text-align';
import { StarterKit } from '@tiptap/starter-kit';

/** What the editor can hold: text with headings, lists and links, aligned paragraphs, images and tables. */
export const RICH_TEXT_EXTENSIONS = [
  // No trailing paragraph: loading a document must not count as an edit.
  StarterKit.configure({ link: { openOnClick: false, autolink: true }, trailingNode: false }),
  TextAlign.configure({ types: ['heading', 'paragraph'] }),
  Image,
  Table.configure({ resizable: false }),
  TableRow,
  TableHeader,
  TableCell,
];

/** The editor's HTML for an empty document, which stands for no content. */
export const EMPTY_DOCUMENT = '<p></p>';
export const htmlOrEmpty = (html: string) => (html === EMPTY_DOCUMENT ? '' : html);

import { EditorContent, useEditor, useEditorState, type Editor } from '@tiptap/react';
import { AlignCenter, AlignLeft, AlignRight, Bold, Heading2, ImagePlus, Italic, List, ListOrdered, LoaderCircle, Redo2, Strikethrough, Undo2 } from 'lucide-react';
import { useEffect, useRef, type ReactNode } from 'react';
import { Button } from '@/components/ui/button';
import { cn } from '@/components/ui/cn';
import { htmlOrEmpty, RICH_TEXT_EXTENSIONS } from './extensions';
import { IMAGE_HINT, IMAGE_TYPES, imageFiles, useImageUpload } from './image-upload';
// The editor shows text as the content view will: one stylesheet for both.
import '../html-content/html-content.css';

export interface RichTextEditorProps {
  /** HTML; it should come sanitised (the editor's schema drops what it does not know besides). */
  value: string;
  onChange?: (html: string) => void;
  editable?: boolean;
  id?: string;
  'aria-label'?: string;
  invalid?: boolean;
  className?: string;
  /** Images chosen, pasted or dropped are uploaded and shown in the text by their address. */
  imageUpload?: boolean;
}

/** A rich-text field that yields HTML ("" for an empty document). */
export function RichTextEditor({ value, onChange, editable = true, id, invalid, className, imageUpload = false, ...rest }: RichTextEditorProps) {
  // The editor's handlers are fixed when it is made; they reach the upload through this.
  const insertImages = useRef<((files: File[], position?: number) => void) | null>(null);
  const takeImages = (files: File[], position?: number) => {
    if (!imageUpload || files.length === 0 || !insertImages.current) return false;
    insertImages.current(files, position);
    return true;
  };
  const editor = useEditor({
    extensions: RICH_TEXT_EXTENSIONS,
    content: value,
    editable,
    immediatelyRender: true,
    editorProps: {
      attributes: {
        ...(id ? { id } : {}),
        role: 'textbox',
        'aria-multiline': 'true',
        'aria-label': rest['aria-label'] ?? '',
        class: 'html-content min-h-48 px-3 py-2 outline-none',
      },
      handlePaste: (_view, event) => takeImages(imageFiles(event.clipboardData?.files)),
      handleDrop: (view, event, _slice, moved) =>
        !moved && takeImages(imageFiles(event.dataTransfer?.files), view.posAtCoords({ left: event.clientX, top: event.clientY })?.pos),
    },
    onUpdate: ({ editor: current }) => onChange?.(htmlOrEmpty(current.getHTML())),
  });

  // A value from outside (the record loaded, a reset) replaces the document; our own echo does not.
  useEffect(() => {
    if (editor && htmlOrEmpty(editor.getHTML()) !== value) editor.commands.setContent(value, { emitUpdate: false });
  }, [editor, value]);
  useEffect(() => editor?.setEditable(editable), [editor, editable]);
  const images = useImageUpload(editor);
  const { insert } = images;
  useEffect(() => {
    insertImages.current = (files, position) => void insert(files, position);
  }, [insert]);

  return (
    <div
      data-slot="rich-text"
      aria-invalid={invalid}
      className={cn('rounded-md border border-input bg-background aria-invalid:border-destructive', className)}
    >
      {editable && editor && (
        <Toolbar editor={editor}>{imageUpload && <ImageTool busy={images.busy} onFiles={(files) => void images.insert(files)} />}</Toolbar>
      )}
      <EditorContent editor={editor} />
    </div>
  );
}

function ImageTool({ busy, onFiles }: { busy: boolean; onFiles: (files: File[]) => void }) {
  const input = useRef<HTMLInputElement>(null);
  return (
    <>
      <input
        ref={input}
        type="file"
        accept={IMAGE_TYPES.join(',')}
        multiple
        className="sr-only"
        tabIndex={-1}
        aria-hidden
        onChange={(event) => {
          onFiles([...(event.currentTarget.files ?? [])]);
          event.currentTarget.value = '';
        }}
      />
      <Button variant="ghost" size="icon-sm" aria-label="Görsel ekle" title={IMAGE_HINT} disabled={busy} aria-busy={busy} onClick={() => input.current?.click()}>
        {busy ? <LoaderCircle className="animate-spin" /> : <ImagePlus />}
      </Button>
    </>
  );
}

function Toolbar({ editor, children }: { editor: Editor; children?: ReactNode }) {
  const state = useEditorState({
    editor,
    selector: ({ editor: e }) => ({
      bold: e.isActive('bold'),
      italic: e.isActive('italic'),
      strike: e.isActive('strike'),
      heading: e.isActive('heading', { level: 2 }),
      bullet: e.isActive('bulletList'),
      ordered: e.isActive('orderedList'),
      left: e.isActive({ textAlign: 'left' }),
      center: e.isActive({ textAlign: 'center' }),
      right: e.isActive({ textAlign: 'right' }),
    }),
  });
  const chain = () => editor.chain().focus();
  const tool = (label: string, icon: ReactNode, active: boolean, run: () => void) => (
    <Button key={label} variant={active ? 'outline' : 'ghost'} size="icon-sm" aria-label={label} aria-pressed={active} onClick={run}>
      {icon}
    </Button>
  );
  return (
    <div role="toolbar" aria-label="Biçimlendirme" className="flex flex-wrap gap-1 border-b border-input p-1">
      {tool('Kalın', <Bold />, state.bold, () => chain().toggleBold().run())}
      {tool('İtalik', <Italic />, state.italic, () => chain().toggleItalic().run())}
      {tool('Üstü çizili', <Strikethrough />, state.strike, () => chain().toggleStrike().run())}
      {tool('Başlık', <Heading2 />, state.heading, () => chain().toggleHeading({ level: 2 }).run())}
      {tool('Madde listesi', <List />, state.bullet, () => chain().toggleBulletList().run())}
      {tool('Numaralı liste', <ListOrdered />, state.ordered, () => chain().toggleOrderedList().run())}
      {tool('Sola hizala', <AlignLeft />, state.left, () => chain().setTextAlign('left').run())}
      {tool('Ortala', <AlignCenter />, state.center, () => chain().setTextAlign('center').run())}
      {tool('Sağa hizala', <AlignRight />, state.right, () => chain().setTextAlign('right').run())}
      {children}
      {tool('Geri al', <Undo2 />, false, () => chain().undo().run())}
      {tool('Yinele', <Redo2 />, false, () => chain().redo().run())}
    </div>
  );
}

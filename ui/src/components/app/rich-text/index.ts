export { RichTextEditor, type RichTextEditorProps } from './rich-text-editor';
export { RICH_TEXT_EXTENSIONS } from './extensions';
export { RichTextField } from './rich-text-field';

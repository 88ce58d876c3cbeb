export { DocumentBadges, DocumentButtons, openDocument } from './document-links';
export { DOCUMENT_ACCEPT, DocumentFilesField, DocumentsField, type DocumentsFieldProps } from './documents-field';
export { safeDocumentUrl } from './safe-url';

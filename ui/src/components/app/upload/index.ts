export { buildMultipartBody, firstFile, type MultipartEntry, type MultipartOptions } from './multipart';
export { normalizeUploadResult, uploadFile, uploadFiles, type UploadOptions } from './upload';
export { FilePicker, type FilePickerProps } from './file-picker';

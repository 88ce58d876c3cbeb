// What other modules and the later site screens use of the site documents.
export * from './documents/addresses';
export * from './documents/blocks';
export * from './documents/document';
export * from './documents/icons';
export * from './documents/normalise';
export * from './documents/rich-text';
export * from './documents/runtime';
export * from './documents/settings';
export * from './documents/text';
export * from './documents/theme';
export * from './documents/values';

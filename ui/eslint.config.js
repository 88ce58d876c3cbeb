import './eslint/typescript-api.js';
import js from '@eslint/js';
import reactHooks from 'eslint-plugin-react-hooks';
import globals from 'globals';
import { tarvona } from './eslint/index.js';

const { default: tseslint } = await import('typescript-eslint');

export default tseslint.config(
  { ignores: ['dist/', 'dist-desktop/', 'test-results/', 'public/'] },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  {
    languageOptions: { globals: { ...globals.browser, ...globals.node } },
    plugins: { tarvona, 'react-hooks': reactHooks },
    rules: {
      // The hook rules proper; the compiler-readiness rules stay off, the project does not use the React Compiler.
      'react-hooks/rules-of-hooks': 'error',
      'react-hooks/exhaustive-deps': 'error',
      '@typescript-eslint/no-unused-vars': [
        'error',
        { argsIgnorePattern: '^_', varsIgnorePattern: '^_', destructuredArrayIgnorePattern: '^_', ignoreRestSiblings: true },
      ],
      'tarvona/kebab-file-names': 'error',
      'tarvona/import-boundaries': [
        'error',
        {
          forbidden: {
            lib: ['auth', 'layouts', 'shell', 'modules', 'app'],
            components: ['modules', 'app'],
          },
          // The route tree mounts each module's routes.tsx.
          moduleEntryExempt: ['app'],
        },
      ],
    },
  },
  {
    // Test fixtures named use… (useBrowser) are not React hooks.
    files: ['tests/**'],
    rules: { 'react-hooks/rules-of-hooks': 'off' },
  },
);

// File and folder names in kebab-case: a name's first dotted part (`read.worker.ts` → `read`) decides.
import path from 'node:path';

const KEBAB = /^[a-z0-9]+(-[a-z0-9]+)*$/;

export const kebabFileNames = {
  meta: {
    type: 'suggestion',
    schema: [],
    messages: { name: "'{{name}}' in '{{file}}' is not kebab-case: lower-case words joined by '-'." },
  },
  create(context) {
    const relative = path.relative(context.cwd, context.filename);
    if (relative.startsWith('..')) return {};
    return {
      Program(node) {
        const parts = relative.split(path.sep);
        const file = parts.pop();
        for (const name of [...parts, file.split('.')[0]]) {
          if (name && !KEBAB.test(name)) {
            context.report({ node, messageId: 'name', data: { name, file: relative } });
            return;
          }
        }
      },
    };
  },
};

// One-way imports between the top folders of src/, and a module's internals kept to itself.
import path from 'node:path';

/** Where a specifier lands inside src/, as its path segments; null for packages and files outside src/. */
function targetSegments(specifier, filename, srcDir) {
  let absolute;
  if (specifier.startsWith('@/')) absolute = path.join(srcDir, specifier.slice(2));
  else if (specifier.startsWith('.')) absolute = path.resolve(path.dirname(filename), specifier);
  else return null;
  const relative = path.relative(srcDir, absolute);
  if (relative.startsWith('..') || path.isAbsolute(relative)) return null;
  return relative.split(path.sep);
}

function isModuleEntry(rest) {
  return rest.length === 0 || (rest.length === 1 && /^index(\.tsx?)?$/.test(rest[0]));
}

export const importBoundaries = {
  meta: {
    type: 'problem',
    schema: [
      {
        type: 'object',
        properties: {
          forbidden: { type: 'object', additionalProperties: { type: 'array', items: { type: 'string' } } },
          moduleEntryExempt: { type: 'array', items: { type: 'string' } },
        },
        additionalProperties: false,
      },
    ],
    messages: {
      upward: "'{{from}}' must not import from '{{to}}' ({{specifier}}): move the shared piece down or pass it in.",
      internals: "'{{specifier}}' reaches into the module '{{module}}': import what it exposes from '@/modules/{{module}}'.",
    },
  },
  create(context) {
    const { forbidden = {}, moduleEntryExempt = [] } = context.options[0] ?? {};
    const srcDir = path.join(context.cwd, 'src');
    const own = path.relative(srcDir, context.filename).split(path.sep);
    if (own[0] === '..') return {};
    const [layer] = own;
    const ownModule = layer === 'modules' ? own[1] : null;

    function check(node) {
      const specifier = node.source?.value;
      if (typeof specifier !== 'string') return;
      const target = targetSegments(specifier, context.filename, srcDir);
      if (!target) return;
      const [to] = target;
      if (to !== layer && (forbidden[layer] ?? []).includes(to)) {
        context.report({ node: node.source, messageId: 'upward', data: { from: layer, to, specifier } });
        return;
      }
      if (to === 'modules' && target[1] && target[1] !== ownModule && !moduleEntryExempt.includes(layer)) {
        if (!isModuleEntry(target.slice(2))) {
          context.report({ node: node.source, messageId: 'internals', data: { specifier, module: target[1] } });
        }
      }
    }
    return {
      ImportDeclaration: check,
      ExportNamedDeclaration: check,
      ExportAllDeclaration: check,
      ImportExpression: check,
    };
  },
};

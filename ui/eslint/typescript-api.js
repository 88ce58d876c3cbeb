// typescript-eslint reads TypeScript's JavaScript API, which the native 7.x compiler the project builds with
// does not ship; its requires are pointed at the 6.x API installed beside it as `typescript-js-api`.
import Module from 'node:module';

const LINT_PACKAGES = /node_modules[\\/](@typescript-eslint|typescript-eslint|ts-api-utils)[\\/]/;
const resolve = Module._resolveFilename;

Module._resolveFilename = function resolveTypescriptApi(request, parent, ...rest) {
  const wanted = request === 'typescript' && LINT_PACKAGES.test(parent?.filename ?? '') ? 'typescript-js-api' : request;
  return resolve.call(this, wanted, parent, ...rest);
};

/*
 * Builds the module list by expanding modules.def twice: into extern declarations, then into the
 * addresses AllModules returns, in that order.
 */
#include "module.h"

namespace tarvona {

#define TARVONA_MODULE(name) extern const Module name##_module;
#include "modules/modules.def"
#undef TARVONA_MODULE

const std::vector<const Module*>& AllModules() {
  static const std::vector<const Module*> all = {
#define TARVONA_MODULE(name) &name##_module,
#include "modules/modules.def"
#undef TARVONA_MODULE
  };
  return all;
}

}  // namespace tarvona

// The run's outcome as the versioned buffers the panel decodes (layout in
// engine/README.md).
#ifndef TARVONA_ENGINE_RESULT_H_
#define TARVONA_ENGINE_RESULT_H_

#include <cstdint>
#include <vector>

#include "solver.h"

namespace tarvona {

constexpr int32_t kResultMagic = 0x54545231;  // "TTR1"
constexpr int32_t kResultVersion = 1;

void EncodeResult(const Solver& solver, std::vector<int32_t>* ints, std::vector<double>* floats);

}  // namespace tarvona

#endif  // TARVONA_ENGINE_RESULT_H_

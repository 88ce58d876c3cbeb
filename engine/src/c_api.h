// The flat C boundary the WebAssembly module exports (and native tools use).
// Nothing here throws; failures are negative return values.
#ifndef TARVONA_ENGINE_C_API_H_
#define TARVONA_ENGINE_C_API_H_

#include <cstdint>

extern "C" {

// Decodes an instance and starts a run. Returns a handle > 0, or minus the
// decode status (see DecodeStatus).
int32_t tt_create(const int32_t* ints, int32_t int_count, const double* floats,
                  int32_t float_count);
// Runs up to `budget` steps (negative: to the end) and writes the progress
// [phase, steps, placed, total, softCost, done] into out[6]. Returns the phase
// or -1 for an unknown handle.
int32_t tt_step(int32_t handle, double budget, double* out);
void tt_cancel(int32_t handle);
// Finishes the run (cancelling it when unfinished) and encodes the result;
// the pointers stay valid until tt_destroy.
int32_t tt_result(int32_t handle);
const int32_t* tt_result_ints(int32_t handle);
int32_t tt_result_int_count(int32_t handle);
const double* tt_result_floats(int32_t handle);
int32_t tt_result_float_count(int32_t handle);
void tt_destroy(int32_t handle);
}

#endif  // TARVONA_ENGINE_C_API_H_

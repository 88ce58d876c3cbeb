/*
 * Keeps solver runs in a table and gives callers integer handles to them. tt_create decodes an
 * instance into a new run, tt_step advances it, and tt_result finishes and encodes it; until then
 * the result getters return null or 0.
 */
#include "c_api.h"

#include <memory>
#include <vector>

#include "instance.h"
#include "result.h"
#include "solver.h"

namespace {

// Owns the encoded result as well as the solver, so the pointers handed out last as long as the
// session. Held by unique_ptr, it keeps its address when the table grows.
struct Session {
  explicit Session(tarvona::Instance in) : solver(std::move(in)) {}
  tarvona::Solver solver;
  std::vector<int32_t> ints;
  std::vector<double> floats;
  bool encoded = false;
};

std::vector<std::unique_ptr<Session>>& Sessions() {
  static std::vector<std::unique_ptr<Session>> sessions;
  return sessions;
}

Session* Find(int32_t handle) {
  auto& all = Sessions();
  // Handles are index + 1, so 0 is never valid; a destroyed one finds an empty slot and also gives
  // null.
  if (handle < 1 || handle > static_cast<int32_t>(all.size())) return nullptr;
  return all[handle - 1].get();
}

void WriteProgress(const tarvona::Progress& p, double* out) {
  if (out == nullptr) return;
  out[0] = static_cast<double>(p.phase);
  out[1] = static_cast<double>(p.steps);
  out[2] = p.placed;
  out[3] = p.total;
  out[4] = p.soft_cost;
  out[5] = p.done ? 1 : 0;
}

}  // namespace

extern "C" {

int32_t tt_create(const int32_t* ints, int32_t int_count, const double* floats,
                  int32_t float_count) {
  // Checked before the casts to size_t, where -1 would become a huge length.
  if (int_count < 0 || float_count < 0) return -static_cast<int32_t>(tarvona::DecodeStatus::kBadHeader);
  tarvona::Instance in;
  const auto status = tarvona::DecodeInstance(ints, static_cast<size_t>(int_count), floats,
                                              static_cast<size_t>(float_count), &in);
  if (status != tarvona::DecodeStatus::kOk) return -static_cast<int32_t>(status);
  auto& all = Sessions();
  // The first empty slot is reused: after destroying handle 2 of 3, the next create returns 2
  // again.
  for (size_t i = 0; i < all.size(); ++i) {
    if (!all[i]) {
      all[i] = std::make_unique<Session>(std::move(in));
      return static_cast<int32_t>(i + 1);
    }
  }
  all.push_back(std::make_unique<Session>(std::move(in)));
  return static_cast<int32_t>(all.size());
}

int32_t tt_step(int32_t handle, double budget, double* out) {
  Session* s = Find(handle);
  if (s == nullptr) return -1;
  // Not a number counts as nothing to do; beyond int64 as unbounded.
  const int64_t steps = budget != budget ? 0
                        : budget < 0 || budget > 9e15 ? -1
                                                      : static_cast<int64_t>(budget);
  // Fractions were dropped by the cast, so a budget of 2.9 asks for 2 steps.
  const tarvona::Progress p = s->solver.Step(steps);
  WriteProgress(p, out);
  return static_cast<int32_t>(p.phase);
}

void tt_cancel(int32_t handle) {
  if (Session* s = Find(handle)) s->solver.Cancel();
}

int32_t tt_result(int32_t handle) {
  Session* s = Find(handle);
  if (s == nullptr) return -1;
  // Encodes once; later calls leave the buffers alone, so pointers already given out stay valid.
  if (!s->encoded) {
    s->solver.Finish();
    tarvona::EncodeResult(s->solver, &s->ints, &s->floats);
    s->encoded = true;
  }
  return 0;
}

const int32_t* tt_result_ints(int32_t handle) {
  Session* s = Find(handle);
  return s && s->encoded ? s->ints.data() : nullptr;
}

int32_t tt_result_int_count(int32_t handle) {
  Session* s = Find(handle);
  return s && s->encoded ? static_cast<int32_t>(s->ints.size()) : 0;
}

const double* tt_result_floats(int32_t handle) {
  Session* s = Find(handle);
  return s && s->encoded ? s->floats.data() : nullptr;
}

int32_t tt_result_float_count(int32_t handle) {
  Session* s = Find(handle);
  return s && s->encoded ? static_cast<int32_t>(s->floats.size()) : 0;
}

void tt_destroy(int32_t handle) {
  auto& all = Sessions();
  // Empties the slot without erasing it, since erasing would shift the handles after it.
  if (handle >= 1 && handle <= static_cast<int32_t>(all.size())) all[handle - 1].reset();
}
}

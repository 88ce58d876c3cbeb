// The store of read exams (omr_keys.cc), for the modules that fill it.
#ifndef TARVONA_SANDBOX_MODULES_OMR_EXAM_STORE_H_
#define TARVONA_SANDBOX_MODULES_OMR_EXAM_STORE_H_

#include <cstdint>

#include "api.h"

namespace tarvona {

// An answer key as the service keeps it: each row one question of one of the
// seven booklets, its achievement a known id or 0; 422 naming the first bad row.
json CheckedKey(Db& db, const json& key);

// Every sheet of the exam gets its net again, and ranks follow (equal nets share a rank).
void Recompute(Db& db, int64_t exam);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_MODULES_OMR_EXAM_STORE_H_

// Test aid for the timetable benchmarks: a school written by the shared instance
// generator (its stored document and its directory) becomes the company's classes,
// branches and teachers, with the document's ids rewritten to theirs.
#ifndef TARVONA_SANDBOX_TIMETABLE_SCHOOL_H_
#define TARVONA_SANDBOX_TIMETABLE_SCHOOL_H_

#include <cstdint>
#include <string>

#include "api.h"
#include "db.h"

namespace tarvona {

// Inserts the rows (inside the caller's transaction) and returns the document in
// the company's ids. Fails with 400 on a directory or document of another shape.
json ImportGeneratedSchool(Db& db, int64_t company, const std::string& now, const json& document,
                           const json& directory);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_TIMETABLE_SCHOOL_H_

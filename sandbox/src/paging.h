// Paged lists: reads `page`, `limit`, `sortBy` and builds the envelope
// {results, page, limit, totalResults, totalPages}.
#ifndef TARVONA_SANDBOX_PAGING_H_
#define TARVONA_SANDBOX_PAGING_H_

#include <cstdint>

#include "api.h"

namespace tarvona {

struct Paging {
  int64_t page = 1;
  int64_t limit = 10;
  int64_t offset() const { return (page - 1) * limit; }
  bool descending = true;  // sortBy "desc" (default) or "asc"
  // Constant SQL text for ORDER BY, never taken from the request.
  const char* order() const { return descending ? "DESC" : "ASC"; }
};

// Limits above `max_limit` are cut to it; page and limit below 1 are refused.
Paging ReadPaging(const Context& ctx, int64_t default_limit = 10, int64_t max_limit = 1500);
json PagedResult(json results, int64_t total_results, const Paging& paging);

// One page of a table: counts "SELECT COUNT(*) <from>", then reads
// "SELECT <columns> <from> ORDER BY <order_by> <ASC|DESC> LIMIT ? OFFSET ?",
// both with `args` bound, and turns each row into JSON with `row`. The SQL
// fragments are the module's constants; request values go in `args` only.
template <class RowFn, class... Args>
json PagedQuery(Db& db, const Paging& paging, const std::string& columns, const std::string& from,
                const std::string& order_by, RowFn row, const Args&... args) {
  auto total = db.Query("SELECT COUNT(*) " + from, args...);
  total.Step();
  auto s = db.Query("SELECT " + columns + " " + from + " ORDER BY " + order_by + " " +
                        paging.order() + " LIMIT ? OFFSET ?",
                    args..., paging.limit, paging.offset());
  json rows = json::array();
  while (s.Step()) rows.push_back(row(s));
  return PagedResult(std::move(rows), total.Int(0), paging);
}

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_PAGING_H_

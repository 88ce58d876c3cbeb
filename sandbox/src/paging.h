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

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_PAGING_H_

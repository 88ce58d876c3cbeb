/*
 * Turns request fields into a checked Paging and wraps finished rows with their totals.
 */
#include "paging.h"

#include "validate.h"

namespace tarvona {

Paging ReadPaging(const Context& ctx, int64_t default_limit, int64_t max_limit) {
  Paging p;
  p.limit = default_limit;
  if (!ctx.Field("page").is_null()) {
    auto page = AsId(ctx.Field("page"));
    if (!page || *page < 1) Fail(400, "Sayfa numarası 1 veya daha büyük bir tam sayı olmalıdır.");
    p.page = *page;
  }
  if (!ctx.Field("limit").is_null()) {
    auto limit = AsId(ctx.Field("limit"));
    if (!limit || *limit < 1) Fail(400, "Sayfa boyutu 1 veya daha büyük bir tam sayı olmalıdır.");
    // A large limit is cut, not refused.
    p.limit = std::min(*limit, max_limit);
  }
  // Keeps (page - 1) * limit in offset() from overflowing.
  if (p.page > (INT64_MAX / 2) / p.limit) Fail(400, "Sayfa numarası çok büyük.");
  auto sort = AsText(ctx.Field("sortBy"));
  // Anything but exactly "asc" sorts descending.
  p.descending = !(sort && *sort == "asc");
  return p;
}

json PagedResult(json results, int64_t total_results, const Paging& paging) {
  // Rounds up: 21 rows at limit 10 give 30 / 10 = 3 pages, and no rows give 0.
  int64_t pages = (total_results + paging.limit - 1) / paging.limit;
  return json{{"results", std::move(results)},
              {"page", paging.page},
              {"limit", paging.limit},
              {"totalResults", total_results},
              {"totalPages", pages}};
}

}  // namespace tarvona

// The history of the bulk imports (one table, one row per import, by kind)
// and the background jobs that carry them out after the upload's answer.
#ifndef TARVONA_SANDBOX_MODULES_BULK_TRANSACTIONS_H_
#define TARVONA_SANDBOX_MODULES_BULK_TRANSACTIONS_H_

#include <cstdint>
#include <functional>
#include <string>

#include "api.h"
#include "router.h"

namespace tarvona {

// Records a new import of `kind` ("registration", "payments") as running.
int64_t OpenBulkTransaction(Db& db, int64_t company, const std::string& kind, const std::string& type, int64_t total,
                            const std::string& now);

// The end of an import: its counts, the reason of each failed row
// ([{row, message}]) and the status "done".
void CloseBulkTransaction(Db& db, int64_t id, int64_t successful, int64_t failed, const json& failures);

// GET /bulk-transactions/<kind>/list: the company's imports of that kind, paged, `sortBy` on the id.
Handler BulkHistory(std::string kind);

// Runs `job` for import `id` on a thread of its own with a connection of its
// own to the database, after the caller's answer. The job must hold everything
// it uses; a job that throws leaves the import finished with every row failed.
// Jobs still running when the process ends are waited for.
void RunBulkJob(const Context& ctx, int64_t company, int64_t id, std::function<void(Db& db)> job);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_MODULES_BULK_TRANSACTIONS_H_

// The import history shared by the bulk pages, and the jobs that carry an
// import out after its upload was answered. Test aid: POST
// /sandbox/bulk-transactions/hold keeps the caller's company's jobs waiting
// (`hold: true`) until released, so a test can see an import still running.
#include "modules/bulk_transactions.h"
#include "modules/job_runner.h"

#include <memory>

#include "log.h"
#include "module.h"
#include "paging.h"
#include "validate.h"

namespace tarvona {
namespace {

// A new row starts with both counts at 0, transaction_status 0 and an empty failure list. The
// index has the columns BulkHistory filters by, followed by the id it sorts on.
void Migrate(Db& db) {
  db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS bulk_transactions(
  id INTEGER PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  kind TEXT NOT NULL,
  type TEXT NOT NULL,
  successful_transaction INTEGER NOT NULL DEFAULT 0,
  failed_transaction INTEGER NOT NULL DEFAULT 0,
  total_transaction INTEGER NOT NULL,
  transaction_status INTEGER NOT NULL DEFAULT 0,
  failures TEXT NOT NULL DEFAULT '[]',
  created_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS bulk_transactions_company ON bulk_transactions(company_id, kind, id);
)sql");
}

constexpr const char* kUnknownFailure = "İşleminizi bilinmeyen bir hatadan ötürü tamamlayamadık.";

// Built on first use and shared by Hold and RunBulkJob, so a hold reaches the jobs started for the
// same company.
JobRunner& Runner() {
  static JobRunner runner;
  return runner;
}

// Reads columns by position, so the order must match the select list in BulkHistory.
json HistoryRow(Stmt& s) {
  return {{"id", s.Int(0)},
          {"type", s.Text(1)},
          {"successful_transaction", s.Int(2)},
          {"failed_transaction", s.Int(3)},
          {"total_transaction", s.Int(4)},
          {"transaction_status", s.Int(5) != 0},
          {"created_at", s.Text(6)}};
}

Response Hold(Context& ctx) {
  int64_t company = ctx.CompanyId();
  Runner().Hold(company, OptionalBool(ctx, "hold", true));
  return Ok();
}

void Routes(Registrar& r) { r.api.Post("/sandbox/bulk-transactions/hold", Hold); }

}  // namespace

int64_t OpenBulkTransaction(Db& db, int64_t company, const std::string& kind, const std::string& type, int64_t total,
                            const std::string& now) {
  // The status is left to its default of 0, which history shows as false until the import is
  // closed.
  db.Run("INSERT INTO bulk_transactions(company_id, kind, type, total_transaction, created_at) VALUES(?, ?, ?, ?, ?)",
         company, kind, type, total, now);
  return db.LastInsertId();
}

void CloseBulkTransaction(Db& db, int64_t id, int64_t successful, int64_t failed, const json& failures) {
  // Counts, failures and status change in one statement, so a reader can't see a finished import
  // with its old counts.
  db.Run(
      "UPDATE bulk_transactions SET successful_transaction = ?, failed_transaction = ?, transaction_status = 1,"
      " failures = ? WHERE id = ?",
      successful, failed, failures.dump(), id);
}

Handler BulkHistory(std::string kind) {
  // The kind is captured by copy because the handler outlives this call.
  return [kind](Context& ctx) {
    int64_t company = ctx.CompanyId();
    return Ok(PagedQuery(ctx.db(), ReadPaging(ctx),
                         "id, type, successful_transaction, failed_transaction, total_transaction,"
                         " transaction_status, created_at",
                         "FROM bulk_transactions WHERE company_id = ? AND kind = ?", "id", HistoryRow, company, kind));
  };
}

void RunBulkJob(const Context& ctx, int64_t company, int64_t id, std::function<void(Db& db)> job) {
  // Worked out before the thread starts: the request's context may be gone when the job runs, so
  // the lambda takes only the path, the id and the job.
  std::string path = DatabaseFile(ctx.services().data_dir);
  Runner().Start(company, [path, id, job = std::move(job)] {
    std::string error;
    std::unique_ptr<Db> db;
    try {
      db = Db::Open(path);
      job(*db);
      // Success writes nothing here. The job itself has to call CloseBulkTransaction, or the row
      // stays at status 0.
      return;
    } catch (const std::exception& e) {
      error = e.what();
    } catch (const ApiError& e) {
      error = e.message;
    }
    // The real cause goes to the log only; the stored failure carries the general message.
    LogLine("bulk import " + std::to_string(id) + " failed: " + error);
    try {
      // The connection is null when the first open was what failed, so it is tried once more.
      if (!db) db = Db::Open(path);
      json failure = json::array({{{"row", nullptr}, {"message", kUnknownFailure}}});
      // The failed count is taken from the row's own total: an import of 40 rows ends as 0
      // successful and 40 failed, with a single failure entry whose row is null.
      db->Run(
          "UPDATE bulk_transactions SET successful_transaction = 0, failed_transaction = total_transaction,"
          " transaction_status = 1, failures = ? WHERE id = ?",
          failure.dump(), id);
    } catch (const std::exception& e) {
      LogLine(std::string("bulk import could not be closed: ") + e.what());
    }
  });
}

extern const Module bulk_transactions_module = {"bulk_transactions", Migrate, Routes, nullptr};

}  // namespace tarvona

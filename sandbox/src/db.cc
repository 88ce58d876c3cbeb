/*
 * Wraps SQLite connections, statements and transactions in objects that release their handle when
 * they go out of scope, and turns error codes into DbError. Db::Open prepares each connection the
 * same way, and the pool lends each one to a single lease at a time, which matters because
 * SQLite's own locking is switched off. A Tx rolls back unless Commit succeeded, and statements
 * must have finished reading before one begins.
 */
#include "db.h"

#include <fcntl.h>
#include <unistd.h>

#include "text.h"

namespace tarvona {
namespace {

// ROW and DONE are the normal results of a step, so they pass along with OK.
void Check(sqlite3* db, int rc, std::string_view what) {
  if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE) {
    throw DbError(std::string(what) + ": " + sqlite3_errmsg(db));
  }
}

// tr_lower(x): Turkish lower case, so searches match "İSTANBUL" with "istanbul".
void TrLower(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const unsigned char* text = sqlite3_value_text(argv[0]);
  if (text == nullptr) {
    sqlite3_result_null(ctx);
    return;
  }
  std::string folded = TurkishLower(reinterpret_cast<const char*>(text));
  // TRANSIENT makes SQLite copy the text, as folded is gone once the function returns.
  sqlite3_result_text(ctx, folded.data(), static_cast<int>(folded.size()), SQLITE_TRANSIENT);
}

}  // namespace

Stmt::Stmt(sqlite3* db, std::string_view sql) : db_(db) {
  Check(db_, sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr),
        "prepare");
}

Stmt::~Stmt() { sqlite3_finalize(stmt_); }

// The source is emptied so the handle is finalized once; finalizing null does nothing.
Stmt::Stmt(Stmt&& other) noexcept : db_(other.db_), stmt_(other.stmt_) { other.stmt_ = nullptr; }

// Parameter indexes start at 1, while the column indexes of the readers below start at 0.
Stmt& Stmt::Bind(int index, int64_t value) {
  Check(db_, sqlite3_bind_int64(stmt_, index, value), "bind");
  return *this;
}
Stmt& Stmt::Bind(int index, double value) {
  Check(db_, sqlite3_bind_double(stmt_, index, value), "bind");
  return *this;
}
Stmt& Stmt::Bind(int index, std::string_view value) {
  Check(db_, sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()),
                               SQLITE_TRANSIENT),
        "bind");
  return *this;
}
Stmt& Stmt::Bind(int index, Null) {
  Check(db_, sqlite3_bind_null(stmt_, index), "bind");
  return *this;
}

// True means a row is ready to read, false that the statement has finished; errors throw.
bool Stmt::Step() {
  int rc = sqlite3_step(stmt_);
  Check(db_, rc, "step");
  return rc == SQLITE_ROW;
}

bool Stmt::IsNull(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }
int64_t Stmt::Int(int col) const { return sqlite3_column_int64(stmt_, col); }
double Stmt::Double(int col) const { return sqlite3_column_double(stmt_, col); }
std::string Stmt::Text(int col) const {
  const unsigned char* text = sqlite3_column_text(stmt_, col);
  if (text == nullptr) return {};
  // The byte count is asked after the text, so it refers to the UTF-8 form, and text with embedded
  // zero bytes keeps its full length.
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<size_t>(sqlite3_column_bytes(stmt_, col)));
}
std::optional<std::string> Stmt::OptText(int col) const {
  if (IsNull(col)) return std::nullopt;
  return Text(col);
}

std::unique_ptr<Db> Db::Open(const std::string& path) {
  // Memory statistics take one global lock per allocation; connections never
  // share one across threads, so the library's own locking can go too.
  static const bool configured = [] {
    // sqlite3_config works only before the library is initialized, so the static runs this once,
    // ahead of the first open.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    sqlite3_config(SQLITE_CONFIG_MULTITHREAD);
    return sqlite3_initialize() == SQLITE_OK;
  }();
  if (!configured) throw DbError("sqlite3_initialize failed");
  // Created owner-only before SQLite opens it: SQLite gives the -wal and -shm
  // files the database's own mode, and the file holds password hashes.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  // O_EXCL makes the call fail when the file already exists; that is the normal restart case, and
  // the open below goes on.
  if (fd >= 0) ::close(fd);
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  // Owned before the check, because SQLite can hand back a handle even when opening fails, and it
  // must still be closed.
  std::unique_ptr<Db> db(new Db(raw));
  Check(raw, rc, "open " + path);
  sqlite3_busy_timeout(raw, 10000);
  sqlite3_create_function(raw, "tr_lower", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                          TrLower, nullptr, nullptr);
  // WAL with synchronous=FULL: a commit is on disk before the answer goes out,
  // which survives a killed process and a lost machine alike.
  db->Exec("PRAGMA journal_mode=WAL");
  db->Exec("PRAGMA synchronous=FULL");
  // SQLite keeps this setting per connection, so it is repeated on every open.
  db->Exec("PRAGMA foreign_keys=ON");
  return db;
}

Db::~Db() { sqlite3_close_v2(db_); }

void Db::Exec(std::string_view sql) {
  char* err = nullptr;
  std::string text(sql);
  int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    std::string message = err ? err : sqlite3_errmsg(db_);
    sqlite3_free(err);
    throw DbError("exec: " + message);
  }
}

// Does nothing when the column exists, so a migration can call it at every start. ALTER TABLE
// takes no bound names, hence the joined text.
void Db::AddColumn(std::string_view table, std::string_view column, std::string_view type) {
  if (Query("SELECT 1 FROM pragma_table_info(?) WHERE name = ?", table, column).Step()) return;
  Exec("ALTER TABLE " + std::string(table) + " ADD COLUMN " + std::string(column) + " " + std::string(type));
}

bool Db::InTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

bool Db::HasUnfinishedStatement() const {
  for (sqlite3_stmt* s = sqlite3_next_stmt(db_, nullptr); s; s = sqlite3_next_stmt(db_, s)) {
    if (sqlite3_stmt_busy(s)) return true;
  }
  return false;
}

Tx::Tx(Db& db) : db_(db) {
  if (db_.HasUnfinishedStatement()) {
    throw DbError("BEGIN while a statement is still reading; finish or scope it first");
  }
  nested_ = db_.InTransaction();
  // IMMEDIATE takes the write lock at the start, so a transaction that reads first cannot fail
  // later when it turns to writing. Inside an open transaction a savepoint is used, since SQLite
  // does not nest BEGIN.
  db_.Exec(nested_ ? "SAVEPOINT nested_tx" : "BEGIN IMMEDIATE");
}
Tx::~Tx() {
  if (!done_) {
    try {
      // ROLLBACK TO undoes the changes but leaves the savepoint open, so RELEASE must follow.
      // Errors are swallowed because a destructor must not throw.
      db_.Exec(nested_ ? "ROLLBACK TO nested_tx; RELEASE nested_tx" : "ROLLBACK");
    } catch (const DbError&) {
    }
  }
}
void Tx::Commit() {
  db_.Exec(nested_ ? "RELEASE nested_tx" : "COMMIT");
  // Set after the statement succeeds, so a failed commit still gets its rollback in the
  // destructor.
  done_ = true;
}

DbPool::DbPool(const std::string& path, int size) {
  for (int i = 0; i < size; ++i) free_.push_back(Db::Open(path));
}

// Blocks without a time limit until a connection is free. A thread that holds one lease and waits
// for another can therefore stall a small pool.
DbPool::Lease DbPool::Acquire() {
  std::unique_lock lock(mu_);
  cv_.wait(lock, [&] { return !free_.empty(); });
  auto db = std::move(free_.back());
  free_.pop_back();
  return Lease(this, std::move(db));
}

DbPool::Lease::~Lease() {
  // A lease whose connection was moved away has nothing to return. The others reach back into the
  // pool, so it must outlive them.
  if (!db_) return;
  std::lock_guard lock(pool_->mu_);
  pool_->free_.push_back(std::move(db_));
  pool_->cv_.notify_one();
}

std::string DatabaseFile(const std::string& data_dir) { return data_dir + "/sandbox.db"; }

}  // namespace tarvona

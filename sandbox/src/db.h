// Thin RAII layer over SQLite: one Db per connection, statements with bound
// parameters only, and a transaction guard that rolls back unless committed.
#ifndef TARVONA_SANDBOX_DB_H_
#define TARVONA_SANDBOX_DB_H_

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <condition_variable>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tarvona {

// Raised for storage failures; the router turns it into a 500 answer.
class DbError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Null {};

class Stmt {
 public:
  Stmt(sqlite3* db, std::string_view sql);
  ~Stmt();
  Stmt(Stmt&& other) noexcept;
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;

  Stmt& Bind(int index, int64_t value);
  Stmt& Bind(int index, int value) { return Bind(index, static_cast<int64_t>(value)); }
  Stmt& Bind(int index, bool value) { return Bind(index, static_cast<int64_t>(value)); }
  Stmt& Bind(int index, double value);
  Stmt& Bind(int index, std::string_view value);
  Stmt& Bind(int index, const std::string& value) { return Bind(index, std::string_view(value)); }
  Stmt& Bind(int index, const char* value) { return Bind(index, std::string_view(value)); }
  Stmt& Bind(int index, Null);
  template <class T>
  Stmt& Bind(int index, const std::optional<T>& value) {
    return value ? Bind(index, *value) : Bind(index, Null{});
  }

  template <class... Args>
  Stmt& BindAll(const Args&... args) {
    int i = 0;
    (Bind(++i, args), ...);
    return *this;
  }

  // Advances to the next row; false when done.
  bool Step();
  // Runs a statement that returns no rows.
  void Run() { while (Step()) {} }

  bool IsNull(int col) const;
  int64_t Int(int col) const;
  double Double(int col) const;
  std::string Text(int col) const;
  std::optional<std::string> OptText(int col) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

class Db {
 public:
  // Opens (creating if needed) the file with WAL, foreign keys and durable commits.
  static std::unique_ptr<Db> Open(const std::string& path);
  ~Db();
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;

  void Exec(std::string_view sql);  // trusted, constant SQL only (schema, pragmas)
  // Adds a column to a table made by an older version (no-op when it is
  // there); `table`, `column` and `type` are the caller's constants.
  void AddColumn(std::string_view table, std::string_view column, std::string_view type);
  Stmt Prepare(std::string_view sql) { return Stmt(db_, sql); }
  template <class... Args>
  Stmt Query(std::string_view sql, const Args&... args) {
    Stmt s(db_, sql);
    s.BindAll(args...);
    return s;
  }
  template <class... Args>
  void Run(std::string_view sql, const Args&... args) {
    Query(sql, args...).Run();
  }
  int64_t LastInsertId() const { return sqlite3_last_insert_rowid(db_); }
  // A statement that has stepped but not finished holds a read snapshot.
  bool HasUnfinishedStatement() const;
  bool InTransaction() const;
  int Changes() const { return sqlite3_changes(db_); }

 private:
  explicit Db(sqlite3* db) : db_(db) {}
  sqlite3* db_;
};

// BEGIN IMMEDIATE so that writers queue on the busy timeout instead of
// failing on a read-to-write lock upgrade. Beginning while a statement of the
// same connection is still reading throws: its snapshot would make BEGIN fail
// with "database is locked" whenever another writer committed meanwhile.
// Inside another transaction it is a savepoint: its writes go with the outer
// one, and leaving it uncommitted undoes only its own.
class Tx {
 public:
  explicit Tx(Db& db);
  ~Tx();
  void Commit();

 private:
  Db& db_;
  bool nested_ = false;
  bool done_ = false;
};

// A fixed set of connections to one file, handed out one per request.
class DbPool {
 public:
  DbPool(const std::string& path, int size);
  class Lease {
   public:
    Lease(DbPool* pool, std::unique_ptr<Db> db) : pool_(pool), db_(std::move(db)) {}
    Lease(Lease&&) = default;
    ~Lease();
    Db& operator*() { return *db_; }
    Db* operator->() { return db_.get(); }

   private:
    DbPool* pool_;
    std::unique_ptr<Db> db_;
  };
  Lease Acquire();

 private:
  std::mutex mu_;
  std::condition_variable cv_;
  std::vector<std::unique_ptr<Db>> free_;
};

// The sandbox's database file in its data directory: the server, its background jobs and the fake reader
// each open their own connection to it.
std::string DatabaseFile(const std::string& data_dir);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_DB_H_

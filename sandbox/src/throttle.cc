/*
 * Sliding-window limits kept as one SQLite row per event. Count adds a row, RequireUnder counts
 * the rows newer than the window, and Forget clears one subject. RequireUnder records nothing
 * itself, so callers must pair it with Count.
 */
#include "throttle.h"

#include "api.h"

namespace tarvona {

void MigrateThrottles(Db& db) {
  db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS throttle_events(
  kind TEXT NOT NULL, subject TEXT NOT NULL, at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS throttle_events_subject ON throttle_events(kind, subject, at);
)sql");
}

void RequireUnder(Db& db, Env& env, const Throttle& t, const std::string& subject) {
  int64_t seen;
  {
    auto s = db.Query("SELECT COUNT(*) FROM throttle_events WHERE kind = ? AND subject = ? AND at > ?", t.kind,
                      subject, env.NowMillis() - t.window_ms);
    s.Step();
    seen = s.Int(0);
  }
  // With max 10, the tenth counted event already blocks the next try.
  if (seen >= t.max) Fail(429, kTooManyTries);
}

void Count(Db& db, Env& env, const Throttle& t, const std::string& subject) {
  db.Run("INSERT INTO throttle_events(kind, subject, at) VALUES(?,?,?)", t.kind, subject, env.NowMillis());
}

void Forget(Db& db, const Throttle& t, const std::string& subject) {
  db.Run("DELETE FROM throttle_events WHERE kind = ? AND subject = ?", t.kind, subject);
}

void PurgeThrottles(Db& db, Env& env) {
  // One day outlasts the longest declared window of 60 minutes.
  db.Run("DELETE FROM throttle_events WHERE at < ?", env.NowMillis() - 24 * 60 * kMinute);
}

}  // namespace tarvona

// Counters of failures and requests per subject (an address, a client, a
// user) over a sliding window, kept in SQLite so that restarts keep them and
// a fresh data folder starts clean.
#ifndef TARVONA_SANDBOX_THROTTLE_H_
#define TARVONA_SANDBOX_THROTTLE_H_

#include <cstdint>
#include <string>

#include "db.h"
#include "env.h"

namespace tarvona {

struct Throttle {
  const char* kind;
  int max;            // events allowed within the window
  int64_t window_ms;
};

inline constexpr const char* kTooManyTries = "Çok fazla deneme yaptınız. Lütfen biraz sonra tekrar deneyin.";

constexpr int64_t kMinute = 60 * 1000;
// Wrong passwords: per address, then per client across addresses.
inline constexpr Throttle kSignInFailuresPerAddress{"sign-in-fail-address", 10, 15 * kMinute};
inline constexpr Throttle kSignInFailuresPerClient{"sign-in-fail-client", 50, 15 * kMinute};
// Codes sent (password reset, two-factor), per address and per client.
inline constexpr Throttle kCodesPerAddress{"code-sent-address", 10, 60 * kMinute};
inline constexpr Throttle kCodesPerClient{"code-sent-client", 30, 60 * kMinute};
// Wrong codes across every code of one address (a new code gives no fresh tries).
inline constexpr Throttle kCodeMissesPerAddress{"code-miss-address", 10, 60 * kMinute};
inline constexpr Throttle kCodeMissesPerClient{"code-miss-client", 50, 60 * kMinute};

void MigrateThrottles(Db& db);
// Fails with 429 and kTooManyTries once `max` events fell within the window.
void RequireUnder(Db& db, Env& env, const Throttle& t, const std::string& subject);
void Count(Db& db, Env& env, const Throttle& t, const std::string& subject);
void Forget(Db& db, const Throttle& t, const std::string& subject);
// Drops events older than every window.
void PurgeThrottles(Db& db, Env& env);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_THROTTLE_H_

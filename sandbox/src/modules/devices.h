// What the fake card reader shares with the device endpoints: the reader's
// arming for a person and what a card tap does.
#ifndef TARVONA_SANDBOX_MODULES_DEVICES_H_
#define TARVONA_SANDBOX_MODULES_DEVICES_H_

#include <cstdint>
#include <optional>
#include <string>

#include "db.h"

namespace tarvona {

// Creates the device tables (also run by the reader on its own connection).
void MigrateDevices(Db& db);

struct ArmedPerson {
  std::optional<int64_t> registration_id, employee_id;
  std::string name_lastname;
};

// The person the device waits a card for, while the arming lasts.
std::optional<ArmedPerson> ArmedOn(Db& db, int64_t device, int64_t now_ms);

struct TapResult {
  enum Kind { kDefined, kLogged, kUnknownCard } kind;
  std::string name;  // the new holder when defined
};

// A card read by the device: given to the armed person, else logged as a tap
// of its holder; an unknown card is only reported.
TapResult Tap(Db& db, int64_t device, const std::string& unique_key, int64_t now_ms, const std::string& now);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_MODULES_DEVICES_H_

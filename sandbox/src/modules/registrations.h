// The definite registration as other modules create it (the bulk import):
// the same checks and storage as POST /registration/certain/new/create.
#ifndef TARVONA_SANDBOX_MODULES_REGISTRATIONS_H_
#define TARVONA_SANDBOX_MODULES_REGISTRATIONS_H_

#include <cstdint>
#include <string>

#include "api.h"

namespace tarvona {

// Checks the request's fields as the definite-registration dialog sends them
// (failing with that call's status and message) and stores a new definite
// registration of `company`; returns its id. Runs inside the caller's transaction.
int64_t CreateDefiniteRegistration(Context& ctx, int64_t company, const std::string& now);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_MODULES_REGISTRATIONS_H_

// The service's fixed payment methods and instalment options, and the
// student number every finance screen shows; registrations read them too.
#ifndef TARVONA_SANDBOX_MODULES_PAYMENT_METHODS_H_
#define TARVONA_SANDBOX_MODULES_PAYMENT_METHODS_H_

#include <cstdint>
#include <string>

namespace tarvona {

struct PaymentMethod {
  int64_t id;
  const char* name;
  bool is_bank, is_cash;
};

// The deferred method: its payments carry a due date.
inline constexpr int64_t kDeferredMethod = 9;
inline constexpr int64_t kMaxInstallments = 12;

const PaymentMethod* FindPaymentMethod(int64_t id);
// "S-00042" for registration 42.
std::string StudentUniqueId(int64_t registration_id);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_MODULES_PAYMENT_METHODS_H_

// Student payments as other modules create them: the bulk import runs each of
// its rows through the same rules as the payment form.
#ifndef TARVONA_SANDBOX_MODULES_PAYMENTS_H_
#define TARVONA_SANDBOX_MODULES_PAYMENTS_H_

#include "api.h"

namespace tarvona {

// POST /payments/create on `ctx`'s fields (company under `payment_id`), in its own transaction.
Response CreatePayment(Context& ctx);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_MODULES_PAYMENTS_H_

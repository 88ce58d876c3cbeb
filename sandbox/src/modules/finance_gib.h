// What the payments module asks of the e-Arşiv stand-in.
#ifndef TARVONA_SANDBOX_MODULES_FINANCE_GIB_H_
#define TARVONA_SANDBOX_MODULES_FINANCE_GIB_H_

#include <cstdint>

#include "api.h"

namespace tarvona {

// Drafts the invoice of a new payment at the portal with the company's
// verified login, inside the caller's transaction: the student is the buyer,
// the amount the payment's (VAT included). Fails (409 without a verified
// login, 422 when the portal refuses, 502 when it is down) so that the
// caller's transaction, and with it the payment, is rolled back.
void DraftPaymentInvoice(Context& ctx, int64_t company, int64_t payment_id);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_MODULES_FINANCE_GIB_H_

// The e-Arşiv portal's invoice arithmetic: decimal inputs read from their
// digits (never through binary floats), every amount in kuruş, halves up.
#ifndef TARVONA_SANDBOX_MODULES_GIB_AMOUNTS_H_
#define TARVONA_SANDBOX_MODULES_GIB_AMOUNTS_H_

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace tarvona {

// Quantities are kept in millionths.
inline constexpr int64_t kQuantityScale = 1'000'000;

// A JSON number or numeric text as a whole multiple of 10^-scale, rounded
// half up from its decimal digits; nothing for other values or overflow.
std::optional<int64_t> ScaledDecimal(const nlohmann::json& value, int scale);

struct InvoiceLine {
  int64_t unit_kurus = 0;  // r(unit price)
  int64_t quantity = 0;    // in kQuantityScale units
  int64_t vat_rate = 0;    // percent
  int64_t amount_kurus = 0;  // r(u × q)
  int64_t vat_kurus = 0;     // r(a × rate ÷ 100)
};

struct InvoiceTotals {
  int64_t net_kurus = 0, vat_kurus = 0, gross_kurus = 0;
};

// Fills the line's amount and VAT from its unit price, quantity and rate.
void PriceLine(InvoiceLine& line);
InvoiceTotals Total(const std::vector<InvoiceLine>& lines);

// Kuruş as the number the service writes (1234.5 for 123450).
double KurusToNumber(int64_t kurus);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_MODULES_GIB_AMOUNTS_H_

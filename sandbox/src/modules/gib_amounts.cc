/*
 * Turns decimal input into scaled 64-bit integers and does invoice sums on them, so amounts are
 * added and rounded as whole kuruş. ScaledDecimal reads the digits, PriceLine rounds each line
 * through DivideHalfUp, and Total adds up lines that PriceLine must already have filled.
 * Intermediate products are 128 bits wide.
 */
#include "gib_amounts.h"

#include <cctype>
#include <string>

namespace tarvona {
namespace {

// a ÷ b rounded half up (away from zero for negatives), b > 0.
int64_t DivideHalfUp(__int128 a, __int128 b) {
  // Computes (2|a| + b) / 2b on the magnitude, because integer division truncates: 5 ÷ 2 gives 12
  // / 4 = 3, and -5 ÷ 2 gives -3.
  __int128 q = (a < 0 ? -a : a) * 2 + b;
  q /= 2 * b;
  return static_cast<int64_t>(a < 0 ? -q : q);
}

}  // namespace

std::optional<int64_t> ScaledDecimal(const nlohmann::json& value, int scale) {
  std::string text;
  if (value.is_number_integer()) {
    text = std::to_string(value.get<int64_t>());
  } else if (value.is_number_float()) {
    text = value.dump();  // the shortest text that reads back as the same double: what the sender wrote
  } else if (value.is_string()) {
    text = value.get<std::string>();
  } else {
    return std::nullopt;
  }
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  __int128 whole = 0, fraction = 0;
  int fraction_digits = 0, digits = 0, exponent = 0;
  bool seen_point = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == '.' && !seen_point) {
      seen_point = true;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      // Thirty digits, leading zeros included, keep the joined mantissa below 10^30, well inside
      // 128 bits.
      if (++digits > 30) return std::nullopt;
      if (seen_point) {
        fraction = fraction * 10 + (c - '0');
        ++fraction_digits;
      } else {
        whole = whole * 10 + (c - '0');
      }
    } else if ((c == 'e' || c == 'E') && digits > 0) {
      try {
        exponent = std::stoi(text.substr(i + 1));
      } catch (...) {
        return std::nullopt;
      }
      if (exponent < -30 || exponent > 18) return std::nullopt;
      break;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0) return std::nullopt;
  // value = (whole·10^f + fraction) · 10^(exponent − f); wanted: value · 10^scale.
  __int128 mantissa = whole;
  for (int k = 0; k < fraction_digits; ++k) mantissa *= 10;
  mantissa += fraction;
  // "1.005" at scale 2 has mantissa 1005 and shift 2 + 0 - 3 = -1, so 1005 ÷ 10 rounds to 101.
  int shift = scale + exponent - fraction_digits;
  if (shift >= 0) {
    for (int k = 0; k < shift; ++k) {
      mantissa *= 10;
      if (mantissa > (static_cast<__int128>(1) << 62)) return std::nullopt;
    }
  } else {
    __int128 divisor = 1;
    for (int k = 0; k < -shift && k < 38; ++k) divisor *= 10;
    mantissa = DivideHalfUp(mantissa, divisor);
  }
  if (mantissa > (static_cast<__int128>(1) << 62)) return std::nullopt;
  return static_cast<int64_t>(negative ? -mantissa : mantissa);
}

void PriceLine(InvoiceLine& line) {
  line.amount_kurus = DivideHalfUp(static_cast<__int128>(line.unit_kurus) * line.quantity, kQuantityScale);
  // VAT is taken from the already rounded amount: 1999 kuruş × 1.5 gives 2999, and 20% of that is
  // 599.8, stored as 600.
  line.vat_kurus = DivideHalfUp(static_cast<__int128>(line.amount_kurus) * line.vat_rate, 100);
}

InvoiceTotals Total(const std::vector<InvoiceLine>& lines) {
  InvoiceTotals t;
  for (const InvoiceLine& line : lines) {
    t.net_kurus += line.amount_kurus;
    t.vat_kurus += line.vat_kurus;
  }
  t.gross_kurus = t.net_kurus + t.vat_kurus;
  return t;
}

double KurusToNumber(int64_t kurus) { return static_cast<double>(kurus) / 100.0; }

}  // namespace tarvona

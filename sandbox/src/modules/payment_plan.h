// A registration's instalment plan as the payments module builds it from the
// registration's terms, for the screens that follow payments up.
#ifndef TARVONA_SANDBOX_MODULES_PAYMENT_PLAN_H_
#define TARVONA_SANDBOX_MODULES_PAYMENT_PLAN_H_

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tarvona {

struct Instalment {
  int64_t no = 0, amount = 0, paid = 0;
  std::string due;  // yyyy-MM-dd
  int64_t remaining() const { return std::max<int64_t>(amount - paid, 0); }
};

// The registration fee of the terms in kuruş (0 when missing or not positive).
int64_t FeeKurus(const nlohmann::json& terms);
// The plan of the terms; `paid` holds the kuruş settled per instalment number.
std::vector<Instalment> PlanOfTerms(const nlohmann::json& terms, const std::string& created_at,
                                    const std::map<int64_t, int64_t>& paid);
// Whole days from one "yyyy-MM-dd…" to another.
int64_t DaysBetween(const std::string& from, const std::string& to);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_MODULES_PAYMENT_PLAN_H_

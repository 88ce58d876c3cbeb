/*
 * Keeps a mutex-guarded list of failures that Set queues and Take hands out, the oldest match
 * first. A fault matches when company, method and path are equal and the JSON body or the query
 * carries each `when` field.
 */
#include "faults.h"

#include <algorithm>

namespace tarvona {

namespace {

bool Carries(const FaultCall& call, const std::string& field, const nlohmann::json& value) {
  if (call.body.is_object()) {
    auto it = call.body.find(field);
    if (it != call.body.end() && *it == value) return true;
  }
  // Query values are text, so the number 5 is compared as "5" and a string without its JSON
  // quotes.
  std::string text = value.is_string() ? value.get<std::string>() : value.dump();
  auto [from, to] = call.query.equal_range(field);
  return std::any_of(from, to, [&](const auto& entry) { return entry.second == text; });
}

bool Matches(const Fault& f, const FaultCall& call) {
  for (const auto& [field, value] : f.when.items()) {
    if (!Carries(call, field, value)) return false;
  }
  return true;
}

}  // namespace

void FaultTable::Set(Fault fault) {
  std::lock_guard lock(mu_);
  std::erase_if(faults_, [&](const Fault& f) {
    return f.company_id == fault.company_id && f.method == fault.method && f.path == fault.path && f.when == fault.when;
  });
  if (fault.times > 0) faults_.push_back(std::move(fault));
  size_ = faults_.size();
}

std::optional<Fault> FaultTable::Take(int64_t company_id, const std::string& method, const std::string& path,
                                     const FaultCall& call) {
  if (size_ == 0) return std::nullopt;
  std::lock_guard lock(mu_);
  auto it = std::find_if(faults_.begin(), faults_.end(), [&](const Fault& f) {
    return f.company_id == company_id && f.method == method && f.path == path && Matches(f, call);
  });
  if (it == faults_.end()) return std::nullopt;
  // Copied because the entry may be erased next. With times 2, the first call leaves 1 and the
  // second removes the fault.
  Fault hit = *it;
  if (--it->times <= 0) faults_.erase(it);
  size_ = faults_.size();
  return hit;
}

}  // namespace tarvona

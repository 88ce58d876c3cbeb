#include "faults.h"

#include <algorithm>

namespace tarvona {

void FaultTable::Set(Fault fault) {
  std::lock_guard lock(mu_);
  std::erase_if(faults_, [&](const Fault& f) {
    return f.company_id == fault.company_id && f.method == fault.method && f.path == fault.path;
  });
  if (fault.times > 0) faults_.push_back(std::move(fault));
  size_ = faults_.size();
}

std::optional<Fault> FaultTable::Take(int64_t company_id, const std::string& method, const std::string& path) {
  if (size_ == 0) return std::nullopt;
  std::lock_guard lock(mu_);
  auto it = std::find_if(faults_.begin(), faults_.end(), [&](const Fault& f) {
    return f.company_id == company_id && f.method == method && f.path == path;
  });
  if (it == faults_.end()) return std::nullopt;
  Fault hit = *it;
  if (--it->times <= 0) faults_.erase(it);
  size_ = faults_.size();
  return hit;
}

}  // namespace tarvona

#include "api.h"

#include "validate.h"

namespace tarvona {

void Fail(int status, std::string message, std::optional<int> code) {
  throw ApiError{status, std::move(message), code};
}

json Context::Field(const std::string& name) const {
  if (req_.body.is_object()) {
    auto it = req_.body.find(name);
    if (it != req_.body.end()) return *it;
  }
  auto it = req_.query.find(name);
  if (it != req_.query.end()) return it->second;
  return nullptr;
}

std::vector<json> Context::List(const std::string& name) const {
  std::vector<json> out;
  json body = Field(name);
  if (body.is_array()) {
    for (auto& v : body) out.push_back(v);
    return out;
  }
  auto [begin, end] = req_.query.equal_range(name + "[]");
  for (auto it = begin; it != end; ++it) out.push_back(it->second);
  return out;
}

std::string Context::PathParam(const std::string& name) const {
  auto it = path_params_.find(name);
  return it == path_params_.end() ? std::string() : it->second;
}

int64_t Context::CompanyId(const std::string& name) const {
  int64_t id = RequireId(*this, name, "Kurum bilgisi eksik (" + name + ").");
  if (!who_ || id != who_->company_id) {
    Fail(403, "Bu şubenin verilerine erişim izniniz yok.");
  }
  return id;
}

}  // namespace tarvona

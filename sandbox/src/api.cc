/*
 * Gives handlers one way to read request input, whether it came in the JSON body, the query or the
 * path. Query parameters are copied into a JSON object when the context is built, so lookups can
 * return references of one type for both sources. Absent fields yield a shared null, while
 * refusals leave as a thrown ApiError.
 */
#include "api.h"

#include "text.h"
#include "validate.h"

namespace tarvona {

void Fail(int status, std::string message, std::optional<int> code) {
  throw ApiError{status, std::move(message), code};
}

namespace {

const json& NullJson() {
  static const json kNull;
  return kNull;
}

}  // namespace

Context::Context(const Request& req, Db& db, const Services& services)
    : req_(req), db_(db), services_(services), query_fields_(json::object()) {
  // The multimap is sorted, so the first of equal keys is the first sent.
  for (const auto& [key, value] : req_.query) query_fields_.emplace(key, value);
}

const json& Context::BodyField(const std::string& name) const {
  if (!req_.body.is_object()) return NullJson();
  auto it = req_.body.find(name);
  return it == req_.body.end() ? NullJson() : *it;
}

// A body field wins as soon as it is present, even when its value is null; the query is then not
// looked at.
const json& Context::Field(const std::string& name) const {
  if (req_.body.is_object()) {
    auto it = req_.body.find(name);
    if (it != req_.body.end()) return *it;
  }
  auto it = query_fields_.find(name);
  return it == query_fields_.end() ? NullJson() : *it;
}

std::string Now(Env& env) { return FormatTime(env.NowMillis()); }

// A body array comes first. Otherwise ids[]=3&ids[]=5 yields the texts "3" and "5" in the order
// sent, and no match yields an empty list.
std::vector<json> Context::List(const std::string& name) const {
  std::vector<json> out;
  const json& body = Field(name);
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

// Without a signed-in principal the answer is the same 403 as for another company's id.
int64_t Context::CompanyId(const std::string& name) const {
  int64_t id = RequireId(*this, name, "Kurum bilgisi eksik (" + name + ").");
  if (!who_ || id != who_->company_id) {
    Fail(403, "Bu şubenin verilerine erişim izniniz yok.");
  }
  return id;
}

}  // namespace tarvona

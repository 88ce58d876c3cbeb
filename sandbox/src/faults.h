// Test aid: failures queued for the next calls of one method and path of a
// company, so the panel's error handling can be driven against real routes.
// A fault may be narrowed to calls carrying given field values, so that tests
// sharing one sandbox never take each other's faults.
#ifndef TARVONA_SANDBOX_FAULTS_H_
#define TARVONA_SANDBOX_FAULTS_H_

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tarvona {

struct Fault {
  int64_t company_id = 0;
  std::string method;  // upper case
  std::string path;    // as requested, e.g. "/v1/transfers/create"
  int status = 500;
  std::string message;
  int times = 1;  // calls left to fail
  // Fields the call must carry with these values (in its JSON body or, as
  // text, in its query); empty: every call of the path.
  nlohmann::json when = nlohmann::json::object();
};

// The call's fields a fault's `when` is checked against.
struct FaultCall {
  const nlohmann::json& body;
  const std::multimap<std::string, std::string>& query;
};

class FaultTable {
 public:
  // Replaces any fault queued for the same company, method, path and `when`; times 0 clears it.
  void Set(Fault fault);
  // Spends one call of a matching fault.
  std::optional<Fault> Take(int64_t company_id, const std::string& method, const std::string& path,
                            const FaultCall& call);

 private:
  std::mutex mu_;
  std::atomic<size_t> size_{0};  // lets every request skip the lock while nothing is queued
  std::vector<Fault> faults_;
};

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_FAULTS_H_

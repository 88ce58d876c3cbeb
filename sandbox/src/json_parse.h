// JSON from the network: parsed without recursion limits of its own, so the
// nesting depth is bounded here, before anything copies the value.
#ifndef TARVONA_SANDBOX_JSON_PARSE_H_
#define TARVONA_SANDBOX_JSON_PARSE_H_

#include <nlohmann/json.hpp>
#include <string_view>

namespace tarvona {

// Deep enough for every record the panel sends (the timetable document and
// form designs stay under 10 levels).
inline constexpr int kMaxJsonDepth = 64;

enum class JsonProblem { kNone, kMalformed, kTooDeep };

struct ParsedJson {
  nlohmann::json value;  // discarded unless problem is kNone
  JsonProblem problem = JsonProblem::kNone;
};

ParsedJson ParseJson(std::string_view text, int max_depth = kMaxJsonDepth);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_JSON_PARSE_H_

#include "json_parse.h"

namespace tarvona {
namespace {

struct TooDeep {};

}  // namespace

ParsedJson ParseJson(std::string_view text, int max_depth) {
  using json = nlohmann::json;
  // The callback sees each container as it opens; throwing stops the parse at
  // the first level too many instead of reading the rest.
  json::parser_callback_t guard = [max_depth](int depth, json::parse_event_t event, json&) {
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
        depth >= max_depth) {
      throw TooDeep{};
    }
    return true;
  };
  ParsedJson out;
  try {
    out.value = json::parse(text, guard, false);
  } catch (const TooDeep&) {
    out.value = json(json::value_t::discarded);
    out.problem = JsonProblem::kTooDeep;
    return out;
  }
  if (out.value.is_discarded()) out.problem = JsonProblem::kMalformed;
  return out;
}

}  // namespace tarvona

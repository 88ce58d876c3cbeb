#include "validate.h"

#include <charconv>
#include <regex>

#include "text.h"

namespace tarvona {

std::optional<int64_t> AsId(const json& value) {
  if (value.is_number_integer()) return value.get<int64_t>();
  if (value.is_number_float()) {
    double d = value.get<double>();
    if (d == static_cast<double>(static_cast<int64_t>(d))) return static_cast<int64_t>(d);
    return std::nullopt;
  }
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    if (!IsDigits(s) || s.size() > 18) return std::nullopt;
    int64_t out = 0;
    std::from_chars(s.data(), s.data() + s.size(), out);
    return out;
  }
  return std::nullopt;
}

std::optional<std::string> AsText(const json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
  if (value.is_number()) return value.dump();
  return std::nullopt;
}

int64_t RequireId(const Context& ctx, const std::string& name, const std::string& message) {
  auto id = AsId(ctx.Field(name));
  if (!id) Fail(400, message);
  return *id;
}

std::optional<int64_t> OptionalId(const Context& ctx, const std::string& name) {
  json value = ctx.Field(name);
  if (value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty())) {
    return std::nullopt;
  }
  auto id = AsId(value);
  if (!id) Fail(400, "\"" + name + "\" alanı geçerli bir kimlik değil.");
  return id;
}

std::string RequireText(const Context& ctx, const std::string& name, const std::string& message) {
  auto text = AsText(ctx.Field(name));
  if (!text || Trim(*text).empty()) Fail(400, message);
  return *text;
}

std::optional<std::string> OptionalText(const Context& ctx, const std::string& name) {
  json value = ctx.Field(name);
  if (value.is_null()) return std::nullopt;
  auto text = AsText(value);
  if (!text) Fail(400, "\"" + name + "\" alanı metin olmalıdır.");
  return text;
}

bool OptionalBool(const Context& ctx, const std::string& name, bool fallback) {
  json value = ctx.Field(name);
  if (value.is_null()) return fallback;
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number_integer()) return value.get<int64_t>() != 0;
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    if (s == "true" || s == "1") return true;
    if (s == "false" || s == "0" || s.empty()) return false;
  }
  Fail(400, "\"" + name + "\" alanı evet/hayır değeri olmalıdır.");
}

void CheckLength(const std::string& value, size_t min, size_t max, const std::string& too_short,
                 const std::string& too_long) {
  size_t n = Utf8Length(Trim(value));
  if (n < min) Fail(400, too_short);
  if (n > max) Fail(400, too_long);
}

bool IsEmail(const std::string& email) {
  static const std::regex kShape(R"(^[^\s@"]+@([^\s@.]+\.)+[^\s@.]+$)");
  size_t n = Utf8Length(email);
  return n >= 3 && n <= 50 && std::regex_match(email, kShape);
}

bool IsStrongPassword(const std::string& password) {
  bool upper = false, lower = false, digit = false, other = false;
  for (unsigned char c : password) {
    if (c >= 'A' && c <= 'Z') upper = true;
    else if (c >= 'a' && c <= 'z') lower = true;
    else if (c >= '0' && c <= '9') digit = true;
    else other = true;
  }
  return Utf8Length(password) >= 8 && upper && lower && digit && other;
}

}  // namespace tarvona

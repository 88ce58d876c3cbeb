// Reading and checking named inputs. Each helper fails with a 400 and the
// caller's Turkish message; texts are returned exactly as sent.
#ifndef TARVONA_SANDBOX_VALIDATE_H_
#define TARVONA_SANDBOX_VALIDATE_H_

#include <cstdint>
#include <optional>
#include <string>

#include "api.h"

namespace tarvona {

// A number or a text of digits.
int64_t RequireId(const Context& ctx, const std::string& name, const std::string& message);
std::optional<int64_t> OptionalId(const Context& ctx, const std::string& name);
// A text (or number) that is not blank after trimming.
std::string RequireText(const Context& ctx, const std::string& name, const std::string& message);
// Absent or null gives nothing; a number is taken as its text.
std::optional<std::string> OptionalText(const Context& ctx, const std::string& name);
// true/false, 1/0 and their texts; absent gives `fallback`.
bool OptionalBool(const Context& ctx, const std::string& name, bool fallback);

// Fails with 404 and `message` unless row `id` of `table` belongs to the
// company. `table` is a constant of the caller, never request text.
void RequireOwn(Db& db, const char* table, int64_t id, int64_t company, const std::string& message);

// Length in characters (not bytes) within [min, max]; texts far over the
// limit in bytes are refused before they are counted.
void CheckLength(const std::string& value, size_t min, size_t max, const std::string& too_short,
                 const std::string& too_long);

// The panel's shared rules, checked again here because the client is not trusted.
bool IsEmail(const std::string& email);
// At least 8 characters with an ASCII capital, a small letter, a digit and
// one character that is none of these.
bool IsStrongPassword(const std::string& password);
// ISO 13616 for the Turkish form the panel sends: "TR", two check digits, 24 in all.
bool IsTurkishIban(const std::string& iban);
inline constexpr const char* kWeakPassword =
    "8 Karakter, Bir Büyük Harf, Bir Küçük Harf, Bir Sayı ve Bir Özel Durum Karakteri İçermelidir";

// Whole numbers within int64 (also as digit texts); nothing for fractions,
// non-finite or out-of-range values.
std::optional<int64_t> AsId(const json& value);
std::optional<std::string> AsText(const json& value);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_VALIDATE_H_

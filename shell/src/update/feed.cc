/*
 * Turns the JSON text of an update feed into a ReleaseOffer, or into an error naming the field at
 * fault. ParseFeed reads the version first, then the optional notes and date, and last the
 * download entry for the running platform. The signature is only copied here, not checked against
 * anything.
 */
#include "feed.h"

#include <nlohmann/json.hpp>

namespace tarvona::update {
namespace {

using nlohmann::json;

// Reads `count` digits at `pos`; -1 when they are not all digits.
int Digits(std::string_view s, size_t pos, size_t count) {
  // A string that is too short also gives -1, which lets ParseRfc3339 index characters in front of
  // a field that was read.
  if (pos + count > s.size()) return -1;
  int value = 0;
  for (size_t i = pos; i < pos + count; ++i) {
    if (s[i] < '0' || s[i] > '9') return -1;
    value = value * 10 + (s[i] - '0');
  }
  return value;
}

// A missing field and one that is not a string look the same to the caller.
std::optional<std::string> TextField(const json& object, const char* name) {
  auto it = object.find(name);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

Status ReadEntry(const json& entry, ReleaseOffer& offer, const std::string& where) {
  auto url = TextField(entry, "url");
  auto signature = TextField(entry, "signature");
  if (!url || url->empty()) return Status::Error(where + " için `url` alanı yok");
  if (!signature || signature->empty()) return Status::Error(where + " için `signature` alanı yok");
  offer.url = *url;
  offer.signature = *signature;
  return Status::Ok();
}

// The first key with an entry decides: if that entry is unusable, the result is an error and later
// keys are not tried. Fields at the top level of the feed count only when none of the keys
// matched.
Status ReadPlatform(const json& feed, std::span<const std::string> keys, ReleaseOffer& offer) {
  auto platforms = feed.find("platforms");
  if (platforms != feed.end() && platforms->is_object()) {
    for (const std::string& key : keys) {
      auto entry = platforms->find(key);
      if (entry == platforms->end()) continue;
      if (!entry->is_object()) return Status::Error("sürüm bilgisindeki " + key + " girdisi geçersiz");
      return ReadEntry(*entry, offer, key);
    }
  }
  if (feed.contains("url") || feed.contains("signature")) return ReadEntry(feed, offer, "sürüm bilgisi");
  return Status::Error("sürüm bilgisinde bu platform (" + (keys.empty() ? std::string() : keys.front()) +
                       ") için bir girdi yok");
}

}  // namespace

std::optional<std::chrono::sys_seconds> ParseRfc3339(std::string_view s) {
  using namespace std::chrono;
  // The fields sit at fixed places, as in "2024-05-01T12:30:00Z". Once the seconds at 17 and 18
  // are read, the string has at least 19 characters, so the separator tests below stay in range.
  int y = Digits(s, 0, 4), mo = Digits(s, 5, 2), d = Digits(s, 8, 2);
  int h = Digits(s, 11, 2), mi = Digits(s, 14, 2), sec = Digits(s, 17, 2);
  if (y < 0 || mo < 0 || d < 0 || h < 0 || mi < 0 || sec < 0) return std::nullopt;
  if (s[4] != '-' || s[7] != '-' || (s[10] != 'T' && s[10] != 't' && s[10] != ' ') || s[13] != ':' ||
      s[16] != ':')
    return std::nullopt;
  year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // date.ok() refuses days the month lacks, such as 30 February. Second 60 is let through for leap
  // seconds.
  if (!date.ok() || h > 23 || mi > 59 || sec > 60) return std::nullopt;
  size_t pos = 19;
  if (pos < s.size() && s[pos] == '.') {
    size_t start = ++pos;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') ++pos;
    // A point needs at least one digit after it; the fraction itself is dropped.
    if (pos == start) return std::nullopt;
  }
  if (pos >= s.size()) return std::nullopt;
  int offset_minutes = 0;
  if (s[pos] == 'Z' || s[pos] == 'z') {
    ++pos;
  } else if (s[pos] == '+' || s[pos] == '-') {
    // For "+03:00" the offset is 180 minutes, and it is subtracted at the end: 12:00+03:00 becomes
    // 09:00 UTC. Reading the minutes first makes sure that the colon's position exists.
    int oh = Digits(s, pos + 1, 2), om = Digits(s, pos + 4, 2);
    if (oh < 0 || om < 0 || s[pos + 3] != ':' || oh > 23 || om > 59) return std::nullopt;
    offset_minutes = (oh * 60 + om) * (s[pos] == '-' ? -1 : 1);
    pos += 6;
  } else {
    return std::nullopt;
  }
  // Text after the zone makes the whole date invalid.
  if (pos != s.size()) return std::nullopt;
  // A leap second reads as the last second of its minute.
  return sys_days{date} + hours{h} + minutes{mi} + seconds{sec == 60 ? 59 : sec} - minutes{offset_minutes};
}

Result<ReleaseOffer> ParseFeed(std::string_view text, std::span<const std::string> platform_keys) {
  // With exceptions off, bad JSON comes back as a discarded value, tested next.
  json feed = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (feed.is_discarded() || !feed.is_object()) return Status::Error("sürüm bilgisi okunamadı (geçersiz JSON)");
  ReleaseOffer offer;
  auto version = TextField(feed, "version");
  if (!version) return Status::Error("sürüm bilgisinde `version` alanı yok");
  auto semver = ParseSemVer(*version);
  if (!semver) return Status::Error("sürüm numarası geçersiz: " + *version);
  offer.version = *version;
  offer.semver = *semver;
  if (feed.contains("notes")) {
    auto notes = TextField(feed, "notes");
    if (!notes) return Status::Error("sürüm bilgisindeki `notes` alanı metin değil");
    offer.notes = *notes;
  }
  // A null date counts as absent, unlike null notes, which are an error. A date that is present
  // but unreadable rejects the feed.
  if (feed.contains("pub_date") && !feed["pub_date"].is_null()) {
    auto date = TextField(feed, "pub_date");
    offer.pub_date = date ? ParseRfc3339(*date) : std::nullopt;
    if (!offer.pub_date) return Status::Error("yayın tarihi (`pub_date`) geçersiz");
  }
  if (Status s = ReadPlatform(feed, platform_keys, offer); !s.ok()) return s;
  return offer;
}

}  // namespace tarvona::update

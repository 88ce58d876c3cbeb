/*
 * Decides whether a bridge call may run and carries it out. Handle checks the key, then the
 * origin, and only then parses the payload; Run checks the address and the command's permission,
 * then passes the call to the clipboard, opener, printer or save flow. Refusals answer through the
 * same Reply as results. Saving is asynchronous: the dialog answers, a worker writes the file, and
 * the reply follows on the main thread, so the router and the objects it refers to must outlive
 * pending calls.
 */
#include "core/commands.h"

#include <algorithm>
#include <memory>

#include "core/file_name.h"
#include "core/permissions.h"

namespace tarvona {
namespace {

constexpr char kWindow[] = "main";

// A missing field, a non-string value and a payload that is no object all give nullopt. Calls with
// a raw body arrive with a null payload and take the first exit.
std::optional<std::string> StringField(const nlohmann::json& payload, const char* name) {
  if (!payload.is_object()) return std::nullopt;
  auto it = payload.find(name);
  if (it == payload.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

bool KeysEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  // Gathers the differences of all bytes instead of leaving at the first one, which would make the
  // running time depend on how much of the key matched.
  for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

namespace {

// Nesting depth of JSON text, counted without parsing it (the parser and the
// tree it builds are what a deep document would overrun).
bool DepthWithin(std::string_view text, int limit) {
  int depth = 0;
  bool in_string = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (in_string) {
      if (c == '\\') ++i;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      // With a limit of 64 the 65th open bracket ends the scan at once.
      if (++depth > limit) return false;
    } else if (c == ']' || c == '}') {
      // Bracket kinds are not matched here; ill-formed text is left to the parser.
      --depth;
    }
  }
  return true;
}

}  // namespace

std::optional<nlohmann::json> ParsePayload(std::string_view text) {
  // The size check comes first because it also bounds the depth scan.
  if (text.size() > kMaxPayloadBytes || !DepthWithin(text, kMaxPayloadDepth)) return std::nullopt;
  nlohmann::json payload = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (payload.is_discarded()) return std::nullopt;
  return payload;
}

void CommandRouter::Handle(BridgeCall call, Reply done) {
  if (!call.key || !KeysEqual(*call.key, key_)) {
    return done(CommandResult::Fail("Komut reddedildi: geçersiz köprü anahtarı."));
  }
  if (!call.from_asset_origin) return done(CommandResult::Fail("Komut reddedildi: izin verilmeyen kaynak."));
  // Bytes are not JSON, so parsing is skipped; commands that need a field then fail on its
  // absence.
  if (call.raw_body) return Run(std::move(call), nullptr, std::move(done));
  std::optional<nlohmann::json> payload = ParsePayload(call.payload_text);
  if (!payload) return done(CommandResult::Fail("Komut reddedildi: geçersiz köprü iletisi."));
  Run(std::move(call), *payload, std::move(done));
}

void CommandRouter::Run(BridgeCall call, const nlohmann::json& payload, Reply done) {
  std::string url = StringField(payload, "url").value_or("");
  // A scope pattern's "*" matches anything, line breaks included: an address
  // handed to the system holds no controls or spaces at all.
  if (call.command == "open_external" && std::any_of(url.begin(), url.end(), [](char c) {
        return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F;
      })) {
    return done(CommandResult::Fail("Bu adres açılamaz: " + url));
  }
  switch (Authorize(call.command, kWindow, url)) {
    case Authorization::kNotListed:
      return done(CommandResult::Fail("Komut reddedildi: " + call.command + " izinli değil."));
    case Authorization::kOutOfScope:
      return done(CommandResult::Fail("Bu adres açılamaz: " + url));
    case Authorization::kAllowed:
      break;
  }
  if (call.command == "save_file") return SaveFile(std::move(call), std::move(done));
  if (call.command == "copy_text") {
    std::optional<std::string> text = StringField(payload, "text");
    if (!text) return done(CommandResult::Fail("Metin panoya kopyalanamadı."));
    return facilities_.CopyText(*text, std::move(done));
  }
  if (call.command == "open_external") {
    if (StringField(payload, "with").value_or("") != "") {
      return done(CommandResult::Fail("Belirli bir programla açma desteklenmiyor."));
    }
    return facilities_.OpenExternal(url, std::move(done));
  }
  // Any permitted command without a branch above ends here, so a newly permitted one needs its own
  // branch before this line.
  facilities_.PrintPage(std::move(done));
}

void CommandRouter::SaveFile(BridgeCall call, Reply done) {
  if (!call.raw_body) return done(CommandResult::Fail("Dosya içeriği ikili gövde olarak gönderilmeli"));
  std::string name = SuggestedFileName(call.file_name);
  // The callback runs after this function may have returned, so it takes body_owner along with the
  // span; the span alone would dangle.
  dialog_.Ask(name, env_.DownloadsFolder(), [this, bytes = call.body, owner = call.body_owner,
                                               done = std::move(done)](SaveAnswer answer) {
    switch (answer.kind) {
      case SaveAnswer::kCancelled:
        // Cancelling is no error: the promise resolves with false, while a written file resolves
        // with true.
        return done(CommandResult::Ok(false));
      case SaveAnswer::kFailed:
        return done(CommandResult::Fail(answer.description));
      case SaveAnswer::kAccepted:
        break;
    }
    if (!answer.path) {
      return done(CommandResult::Fail("Seçilen konum yerel bir dosya yolu değil: " + answer.description));
    }
    // Shared by both closures: the worker stores the result and the main thread reads it
    // afterwards, in the order RunInBackground promises.
    auto status = std::make_shared<Status>();
    env_.RunInBackground([this, bytes, owner, status, path = *answer.path] { *status = env_.WriteFile(path, bytes); },
                         [status, done] {
                           done(status->ok() ? CommandResult::Ok(true) : CommandResult::Fail(status->message()));
                         });
  });
}

}  // namespace tarvona

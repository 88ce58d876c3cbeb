#include "core/commands.h"

#include <memory>

#include "core/file_name.h"
#include "core/permissions.h"

namespace tarvona {
namespace {

constexpr char kWindow[] = "main";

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
  for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

std::optional<BridgeCall> CommandRouter::ParseEnvelope(std::string_view text, bool from_asset_origin) {
  nlohmann::json envelope = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!envelope.is_object()) return std::nullopt;
  std::optional<std::string> command = StringField(envelope, "command");
  if (!command) return std::nullopt;
  BridgeCall call;
  call.from_asset_origin = from_asset_origin;
  call.key = StringField(envelope, "key");
  call.command = *command;
  if (auto it = envelope.find("payload"); it != envelope.end()) call.payload = *it;
  return call;
}

void CommandRouter::Handle(BridgeCall call, Reply done) {
  if (!call.from_asset_origin) return done(CommandResult::Fail("Komut reddedildi: izin verilmeyen kaynak."));
  if (!call.key || !KeysEqual(*call.key, key_)) {
    return done(CommandResult::Fail("Komut reddedildi: geçersiz köprü anahtarı."));
  }
  std::string url = StringField(call.payload, "url").value_or("");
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
    std::optional<std::string> text = StringField(call.payload, "text");
    if (!text) return done(CommandResult::Fail("Metin panoya kopyalanamadı."));
    return facilities_.CopyText(*text, std::move(done));
  }
  if (call.command == "open_external") {
    if (StringField(call.payload, "with").value_or("") != "") {
      return done(CommandResult::Fail("Belirli bir programla açma desteklenmiyor."));
    }
    return facilities_.OpenExternal(url, std::move(done));
  }
  facilities_.PrintPage(std::move(done));
}

void CommandRouter::SaveFile(BridgeCall call, Reply done) {
  if (!call.raw_body) return done(CommandResult::Fail("Dosya içeriği ikili gövde olarak gönderilmeli"));
  std::string name = SuggestedFileName(call.file_name);
  auto bytes = std::make_shared<std::vector<uint8_t>>(std::move(call.body));
  dialog_.Ask(name, env_.DownloadsFolder(), [this, bytes, done = std::move(done)](SaveAnswer answer) {
    switch (answer.kind) {
      case SaveAnswer::kCancelled:
        return done(CommandResult::Ok(false));
      case SaveAnswer::kFailed:
        return done(CommandResult::Fail(answer.description));
      case SaveAnswer::kAccepted:
        break;
    }
    if (!answer.path) {
      return done(CommandResult::Fail("Seçilen konum yerel bir dosya yolu değil: " + answer.description));
    }
    auto status = std::make_shared<Status>();
    env_.RunInBackground([this, bytes, status, path = *answer.path] { *status = env_.WriteFile(path, *bytes); },
                         [status, done] {
                           done(status->ok() ? CommandResult::Ok(true) : CommandResult::Fail(status->message()));
                         });
  });
}

}  // namespace tarvona

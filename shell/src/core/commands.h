// The shell commands behind the bridge: authorisation, then dispatch to the
// platform's facilities or to the save flow.
#ifndef TARVONA_SHELL_CORE_COMMANDS_H_
#define TARVONA_SHELL_CORE_COMMANDS_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/env.h"

namespace tarvona {

struct CommandResult {
  bool ok = true;
  nlohmann::json value;  // the promise's value when ok
  std::string error;     // the promise's rejection text otherwise

  static CommandResult Ok(nlohmann::json value = nullptr) { return {true, std::move(value), {}}; }
  static CommandResult Fail(std::string text) { return {false, nullptr, std::move(text)}; }
};
using Reply = std::function<void(CommandResult)>;

// Opener, clipboard and printer of the platform. Each calls `done` once, on
// the main thread.
class Facilities {
 public:
  virtual ~Facilities() = default;
  virtual void CopyText(const std::string& text, Reply done) = 0;
  virtual void OpenExternal(const std::string& url, Reply done) = 0;
  virtual void PrintPage(Reply done) = 0;
};

struct SaveAnswer {
  enum Kind { kAccepted, kCancelled, kFailed } kind = kCancelled;
  std::optional<std::string> path;  // accepted: the local path, if the choice is one
  std::string description;          // accepted without a path: the address; failed: why
};

// The native save dialog. Must not block the main thread; calls `done` once.
class SaveDialog {
 public:
  virtual ~SaveDialog() = default;
  virtual void Ask(const std::string& suggested_name, const std::string& folder,
                   std::function<void(SaveAnswer)> done) = 0;
};

// One call as the bridge delivered it. The payload is still text: it is read
// only once the key and the origin were accepted.
struct BridgeCall {
  bool from_asset_origin = false;
  std::optional<std::string> key;
  std::string command;
  bool raw_body = false;                 // bytes rather than JSON
  std::string payload_text = "null";     // JSON
  std::span<const uint8_t> body;         // bytes, kept alive by body_owner
  std::shared_ptr<const void> body_owner;
  std::optional<std::string> file_name;  // the x-file-name header
};

// Bounds of a JSON payload, checked before it is parsed.
inline constexpr size_t kMaxPayloadBytes = 16 << 20;
inline constexpr int kMaxPayloadDepth = 64;

// The payload as JSON, or nothing when it is too large, too deep or malformed.
std::optional<nlohmann::json> ParsePayload(std::string_view text);

class CommandRouter {
 public:
  CommandRouter(std::string key, Facilities& facilities, SaveDialog& dialog, Env& env)
      : key_(std::move(key)), facilities_(facilities), dialog_(dialog), env_(env) {}

  void Handle(BridgeCall call, Reply done);

 private:
  void Run(BridgeCall call, const nlohmann::json& payload, Reply done);
  void SaveFile(BridgeCall call, Reply done);

  const std::string key_;
  Facilities& facilities_;
  SaveDialog& dialog_;
  Env& env_;
};

// Constant-time comparison, so the key cannot be guessed byte by byte.
bool KeysEqual(std::string_view a, std::string_view b);

}  // namespace tarvona

#endif  // TARVONA_SHELL_CORE_COMMANDS_H_

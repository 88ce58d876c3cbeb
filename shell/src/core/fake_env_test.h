// Stand-ins for the platform in core tests: everything runs inline.
#ifndef TARVONA_SHELL_CORE_FAKE_ENV_TEST_H_
#define TARVONA_SHELL_CORE_FAKE_ENV_TEST_H_

#include <map>
#include <vector>

#include "core/commands.h"
#include "core/env.h"

namespace tarvona {

// Tests set the public fields before the call and read the results from the same object
// afterwards. A non-empty error string makes the matching call fail with that text.
class FakeEnv : public Env {
 public:
  Status FillRandom(std::span<uint8_t> out) override {
    // Logged ahead of the error check, so a failed draw also leaves its entry.
    if (log) log->push_back("random");
    if (!entropy_error.empty()) return Status::Error(entropy_error);
    // Repeatable bytes: 1, 38, 75 and so on, wrapping at 256.
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<uint8_t>(i * 37 + 1);
    return Status::Ok();
  }
  std::string DownloadsFolder() override { return "/home/veli/İndirilenler"; }
  Status WriteFile(const std::string& path, std::span<const uint8_t> bytes) override {
    if (!write_error.empty()) return Status::Error(write_error);
    // A second write to the same path replaces the first; a failed one returns earlier and adds no
    // entry.
    files[path].assign(bytes.begin(), bytes.end());
    return Status::Ok();
  }
  // Both steps finish before this returns, so tests need no waiting.
  void RunInBackground(std::function<void()> work, std::function<void()> done) override {
    work();
    done();
  }

  // Borrowed and may be null; otherwise it must outlive the calls.
  std::vector<std::string>* log = nullptr;
  std::string entropy_error, write_error;
  std::map<std::string, std::vector<uint8_t>> files;
};

class FakeFacilities : public Facilities {
 public:
  void CopyText(const std::string& text, Reply done) override {
    calls.push_back("copy:" + text);
    done(CommandResult::Ok());
  }
  void OpenExternal(const std::string& url, Reply done) override {
    calls.push_back("open:" + url);
    done(CommandResult::Ok());
  }
  void PrintPage(Reply done) override {
    calls.push_back("print");
    done(CommandResult::Ok());
  }
  std::vector<std::string> calls;
};

class FakeSaveDialog : public SaveDialog {
 public:
  void Ask(const std::string& name, const std::string& folder, std::function<void(SaveAnswer)> done) override {
    asked_name = name;
    asked_folder = folder;
    done(answer);
  }
  // Must be set before Ask, which passes it on at once.
  SaveAnswer answer;
  std::string asked_name, asked_folder;
};

}  // namespace tarvona

#endif  // TARVONA_SHELL_CORE_FAKE_ENV_TEST_H_

/*
 * Starts a program with a given argument vector, waits for it and turns its end into one number.
 * RunAsAdmin puts pkexec in front of the vector, runs it through RunProgram and translates that
 * number into a Status.
 */
#include "elevator.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

namespace tarvona::update {
namespace {

constexpr const char* kPkexec = "/usr/bin/pkexec";

class Pkexec final : public Elevator {
 public:
  Status RunAsAdmin(const std::vector<std::string>& argv) override {
    std::vector<std::string> full{kPkexec};
    full.insert(full.end(), argv.begin(), argv.end());
    int code = RunProgram(full);
    // pkexec: 126 when the prompt was dismissed, 127 when not authorised.
    if (code == 126 || code == 127) return Status::Error("yönetici yetkisi verilmedi");
    if (code == -1) return Status::Error("yönetici yetkisi istenemedi (" + std::string(kPkexec) + ")");
    if (code != 0) return Status::Error("yönetici yetkisiyle kurulum başarısız (çıkış kodu " + std::to_string(code) + ")");
    return Status::Ok();
  }
};

}  // namespace

int RunProgram(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  // posix_spawn wants non-const pointers but does not change the strings; they still belong to
  // `argv`, which outlives the call.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid;
  if (argv.empty() || posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
  int status = 0;
  // A signal may interrupt the wait, which is then simply repeated.
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  // Death by a signal reads as in a shell: signal 9 gives 137, so it cannot be taken for success.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

Elevator& PkexecElevator() {
  static Pkexec instance;
  return instance;
}

}  // namespace tarvona::update

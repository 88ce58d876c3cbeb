/*
 * Runs the sandbox binary as a child with its stdout on a pipe, so that tests can kill it and read
 * what it printed. The constructor forks, then blocks until the first line arrives and takes the
 * port from it. Signal both kills and reaps, and clears pid_ so that the destructor does not
 * signal the process again.
 */
#include "sandbox_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <stdexcept>

namespace tarvona::testing {

SandboxProcess::SandboxProcess(const std::string& data_dir, const std::vector<std::string>& extra) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe");
  std::vector<std::string> args = {TARVONA_SANDBOX_BINARY, "--data", data_dir, "--port", "0"};
  args.insert(args.end(), extra.begin(), extra.end());
  pid_ = fork();
  if (pid_ == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails. The pipe then closes without a line, and the parent throws on
    // the empty text.
    _exit(127);
  }
  // The parent must drop its write end, or its reads would never reach end of file after the child
  // exits.
  close(fds[1]);
  out_fd_ = fds[0];
  // The first line tells the port.
  char c;
  while (read(out_fd_, &c, 1) == 1 && c != '\n') listening_line_ += c;
  std::smatch m;
  // \1 repeats the captured port, so all three addresses have to name the same one.
  static const std::regex kLine(
      R"(^tarvona-sandbox listening api=http://127\.0\.0\.1:(\d+)/v1 omr=http://127\.0\.0\.1:\1/omr/v1 socket=http://127\.0\.0\.1:\1$)");
  if (!std::regex_match(listening_line_, m, kLine)) {
    throw std::runtime_error("unexpected first line: " + listening_line_);
  }
  port_ = static_cast<uint16_t>(std::stoi(m[1]));
}

SandboxProcess::~SandboxProcess() {
  if (pid_ > 0) Signal(SIGKILL);
  if (out_fd_ >= 0) close(out_fd_);
}

int SandboxProcess::Signal(int signal) {
  if (pid_ <= 0) return -1;
  kill(pid_, signal);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return status;
}

// Blocks until the write end is closed, so call it after the child has ended.
std::string SandboxProcess::RestOfOutput() {
  std::string out;
  char buf[4096];
  ssize_t n;
  while ((n = read(out_fd_, buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  return out;
}

}  // namespace tarvona::testing

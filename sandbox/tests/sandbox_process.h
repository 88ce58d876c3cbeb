// The real sandbox binary as a child process, for crash and start-up tests.
#ifndef TARVONA_SANDBOX_SANDBOX_PROCESS_H_
#define TARVONA_SANDBOX_SANDBOX_PROCESS_H_

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tarvona::testing {

class SandboxProcess {
 public:
  // Starts `tarvona-sandbox --data dir --port 0 <extra>` and waits for its
  // listening line.
  SandboxProcess(const std::string& data_dir, const std::vector<std::string>& extra);
  ~SandboxProcess();  // SIGKILL if still running

  uint16_t port() const { return port_; }
  pid_t pid() const { return pid_; }
  const std::string& listening_line() const { return listening_line_; }
  // Sends `signal` and waits; the exit status as waitpid reports it.
  int Signal(int signal);
  // Everything the child wrote to stdout after the listening line, once it has exited.
  std::string RestOfOutput();

 private:
  pid_t pid_ = -1;
  int out_fd_ = -1;
  uint16_t port_ = 0;
  std::string listening_line_;
  std::string pending_;
};

}  // namespace tarvona::testing

#endif  // TARVONA_SANDBOX_SANDBOX_PROCESS_H_

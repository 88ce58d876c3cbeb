// Running one program with administrator rights, after the system's
// authorisation prompt.
#ifndef TARVONA_SHELL_UPDATE_ELEVATOR_H_
#define TARVONA_SHELL_UPDATE_ELEVATOR_H_

#include <string>
#include <vector>

#include "../core/status.h"

namespace tarvona::update {

class Elevator {
 public:
  virtual ~Elevator() = default;
  // Runs `argv` (argv[0] an absolute path) as administrator and waits; fails
  // when the user refuses or the program exits non-zero.
  virtual Status RunAsAdmin(const std::vector<std::string>& argv) = 0;
};

// polkit's pkexec; the program gets the argument vector as is, no shell.
Elevator& PkexecElevator();

// Runs `argv` without a shell and waits. -1 when it could not start.
int RunProgram(const std::vector<std::string>& argv);

}  // namespace tarvona::update

#endif  // TARVONA_SHELL_UPDATE_ELEVATOR_H_

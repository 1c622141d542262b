#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

// Runs `body` in a forked copy of this process, so that it may lower limits,
// change its user or be killed without touching the test. The child exits
// with 0 when `body` returns true, 1 when it returns false. Returns the wait
// status (see WIFEXITED, WTERMSIG), or -1 when no child could be started.
inline int RunInChildProcess(const std::function<bool()>& body) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) _exit(body() ? 0 : 1);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }
  return status;
}

inline bool ExitedWith(int status, int code) { return WIFEXITED(status) && WEXITSTATUS(status) == code; }

// A child process that leaves files behind: it runs `make`, which creates them and answers the
// path to watch, then waits, alive, until the test kills it (as a crash or kill -9 would) or lets
// it go. Nothing of the child's unwinds: what it made stays as a killed program leaves it.
#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

struct leftover_child {
  pid_t pid = -1;
  std::string path;  // what make answered
  int hold_fd = -1;  // closing it lets the child end

  static leftover_child start(const std::function<std::string()>& make) {
    leftover_child c;
    int up[2], down[2];
    if (::pipe(up) != 0 || ::pipe(down) != 0) return c;
    c.pid = ::fork();
    if (c.pid == 0) {
      ::close(up[0]);
      ::close(down[1]);
      const std::string p = make();
      (void)!::write(up[1], p.data(), p.size());
      ::close(up[1]);
      char byte;
      while (::read(down[0], &byte, 1) > 0) {
      }
      ::_exit(0);
    }
    ::close(up[1]);
    ::close(down[0]);
    char buf[512];
    for (ssize_t n; (n = ::read(up[0], buf, sizeof buf)) > 0;) c.path.append(buf, size_t(n));
    ::close(up[0]);
    c.hold_fd = down[1];
    return c;
  }
  // Ends the child with SIGKILL and reaps it, so its id is free.
  void kill_now() {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(hold_fd);
    pid = -1;
  }
  ~leftover_child() { kill_now(); }
};

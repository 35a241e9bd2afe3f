// Runs a program as a foreground job of its own on the terminal it is started on, as a shell
// with job control does, so that the program can be stopped (SIGTSTP) and continued.
//   job_runner PID_FILE PROGRAM
// Writes the program's PID to PID_FILE and ends with its status (128 + n after signal n).
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  std::signal(SIGTTOU, SIG_IGN);  // taking the terminal back from the job
  int ready[2];
  if (pipe(ready) != 0) return 70;
  const pid_t job = fork();
  if (job < 0) return 70;
  if (job == 0) {
    setpgid(0, 0);
    close(ready[1]);
    char byte;
    if (read(ready[0], &byte, 1) != 1) _exit(70);  // in the foreground first
    std::signal(SIGTTOU, SIG_DFL);
    execl(argv[2], argv[2], static_cast<char*>(nullptr));
    _exit(127);
  }
  setpgid(job, job);
  tcsetpgrp(0, job);
  if (std::FILE* file = std::fopen(argv[1], "w")) {
    std::fprintf(file, "%d\n", static_cast<int>(job));
    std::fclose(file);
  }
  if (write(ready[1], "x", 1) != 1) return 70;
  int status = 0;
  while (waitpid(job, &status, 0) < 0) {
  }
  tcsetpgrp(0, getpgrp());
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

// What a signal that ends the tool undoes first: the names of temporary files being written,
// and a helper's process group (the browser that prints PDFs).
#pragma once
#include <signal.h>
#include <sys/types.h>

#include <stdexcept>

namespace labkit {

// Handles HUP, INT, QUIT, TERM and PIPE (each one not ignored when the tool started): the
// temporary names held are removed and the tool ends by the same signal, as it would have.
// While a HelperWatch lives, the handler only records the signal (see there).
void HandleEndingSignals();

// A named temporary file that a signal removes; slots are few (the outputs of one command).
// Returns the slot for ReleaseTemporaryName; throws std::runtime_error when none is free.
int HoldTemporaryName(const char* path);
void ReleaseTemporaryName(int slot);

// While a HelperWatch lives, an ending signal does not end the tool at once: it kills the
// helper's process group (once one is started) and is recorded; the code that owns the helper
// cleans up (its folder, its process) and calls ThrowIfSignalled. Declared before what it
// guards, it ends last: a signal recorded and not yet thrown ends the tool then.
class HelperWatch {
 public:
  HelperWatch();
  ~HelperWatch();
  HelperWatch(const HelperWatch&) = delete;
  HelperWatch& operator=(const HelperWatch&) = delete;

  // The helper started as the leader of its own process group.
  void Started(pid_t group);
  // The helper and its group are gone.
  void Ended();
  // Throws EndedBySignal when an ending signal arrived while the watch lived.
  void ThrowIfSignalled() const;
};

// Thrown by HelperWatch::ThrowIfSignalled: the unwinding cleans up, the watch ends the tool.
struct EndedBySignal : std::runtime_error {
  explicit EndedBySignal(int signal) : std::runtime_error("ended by a signal"), number(signal) {}
  int number;
};

// Removes the temporary names held and ends the tool by `signal`.
[[noreturn]] void EndBySignal(int signal);

// All ending signals held back for the life of the object (a few system calls that must not
// be split: a temporary getting its name and replacing its target).
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_;
};

}  // namespace labkit

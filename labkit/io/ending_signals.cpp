#include "io/ending_signals.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "language/texts.h"

namespace labkit {
namespace {

constexpr int kEndingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE};

// Storage the handler reads: fixed, written before the slot is marked in use.
constexpr int kSlots = 8;
char names[kSlots][4096];
volatile std::sig_atomic_t inUse[kSlots];
volatile std::sig_atomic_t watching = 0;
volatile std::sig_atomic_t helperGroup = 0;
volatile std::sig_atomic_t signalWhileWatched = 0;

void RemoveHeldNames() {
  for (int s = 0; s < kSlots; ++s) {
    if (inUse[s]) unlink(names[s]);
  }
}

void OnEndingSignal(int signal) {
  if (watching) {
    if (helperGroup != 0) kill(-static_cast<pid_t>(helperGroup), SIGKILL);
    signalWhileWatched = signal;
    return;
  }
  EndBySignal(signal);
}

sigset_t EndingSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kEndingSignals) sigaddset(&set, s);
  return set;
}

}  // namespace

void HandleEndingSignals() {
  for (int s : kEndingSignals) {
    struct sigaction old {};
    sigaction(s, nullptr, &old);
    if (old.sa_handler == SIG_IGN) continue;  // e.g. HUP under nohup: stays ignored
    struct sigaction action {};
    action.sa_handler = OnEndingSignal;
    sigemptyset(&action.sa_mask);
    sigaction(s, &action, nullptr);
  }
}

int HoldTemporaryName(const char* path) {
  if (std::strlen(path) >= sizeof names[0]) throw std::runtime_error(Tr("file name too long: {1}", path));
  const SignalsHeld held;
  for (int s = 0; s < kSlots; ++s) {
    if (inUse[s]) continue;
    std::strcpy(names[s], path);
    inUse[s] = 1;
    return s;
  }
  throw std::runtime_error(Tr("too many temporary files at once"));
}

void ReleaseTemporaryName(int slot) {
  if (slot >= 0 && slot < kSlots) inUse[slot] = 0;
}

HelperWatch::HelperWatch() {
  signalWhileWatched = 0;
  helperGroup = 0;
  watching = 1;
}

// A signal recorded after the owner's last look still ends the tool, once all it guards is cleaned up.
HelperWatch::~HelperWatch() {
  watching = 0;
  helperGroup = 0;
  if (signalWhileWatched != 0) EndBySignal(signalWhileWatched);
}

void HelperWatch::Started(pid_t group) {
  helperGroup = group;
  if (signalWhileWatched != 0) kill(-group, SIGKILL);  // the signal came before the group was known
}

void HelperWatch::Ended() { helperGroup = 0; }

void HelperWatch::ThrowIfSignalled() const {
  if (signalWhileWatched != 0) throw EndedBySignal(signalWhileWatched);
}

void EndBySignal(int signal) {
  RemoveHeldNames();
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  _exit(128 + signal);  // a signal whose default is not to end the process
}

SignalsHeld::SignalsHeld() {
  const sigset_t set = EndingSet();
  sigprocmask(SIG_BLOCK, &set, &before_);
}

SignalsHeld::~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

}  // namespace labkit

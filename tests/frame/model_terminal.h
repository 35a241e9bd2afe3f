// A terminal with nothing behind it: the screen model alone, for tests of the output rules.
#pragma once
#include "terminal.h"

struct ModelTerminal : frame::Terminal {
  void Refresh() override {}
  frame::Key ReadKey() override { return frame::Key::Of(frame::Key::Kind::EndOfInput); }
  bool KeyWaiting() override { return false; }
  void Bell() override {}
  void BeforeClear() override { ++clears; }
  void Finish() override {}
  int clears = 0;
};

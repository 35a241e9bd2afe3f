// check_lines PROGRAM reference|perturbed VARIANT...: the typed lines of one check cycle per
// variant (the check-mode code, the variant number, the answers), one after another.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

#include "check_lines.h"
#include "task_loop.h"

int main(int argc, char** argv) {
  const std::string kinds[] = {"reference", "perturbed"};
  if (argc < 4 || (argv[2] != kinds[0] && argv[2] != kinds[1])) {
    std::cerr << "usage: check_lines PROGRAM reference|perturbed VARIANT...\n";
    return 2;
  }
  const auto kind = argv[2] == kinds[0] ? check_lines::AnswerKind::Reference : check_lines::AnswerKind::Perturbed;
  const std::optional<float> code = frame::CheckModeCodeInEffect();
  if (!code) {
    std::cerr << "check_lines: check mode is off for this user\n";
    return 2;
  }
  try {
    std::string out;
    for (int i = 3; i < argc; ++i) {
      const float v = std::stof(argv[i]);
      out += std::to_string(static_cast<long>(*code)) + "\n" + check_lines::ExactText(v) + "\n";
      for (const std::string& line : check_lines::AnswerLines(argv[1], v, kind)) out += line + "\n";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
  } catch (const std::exception& error) {
    std::cerr << "check_lines: " << error.what() << "\n";
    return 2;
  }
  return 0;
}

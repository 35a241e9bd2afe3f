// Any bytes typed into a whole session of one program (SESSION_HEADER, SESSION_RUN) through
// the headless backend: the real task loop, line editor, typed-line redraw and console end
// with the input, never with an internal error or a crash.
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "headless_backend.h"
#include "program.h"
#include SESSION_HEADER

namespace {

// Pages are formatted and then dropped.
class NullBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Every key is read once and the input then ends: a bounded session.
  if (size > 8192) return 0;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  NullBuffer sink;
  std::ostream out(&sink);
  frame::HeadlessTerminal terminal(in, out);
  const int status = frame::RunOn(terminal, SESSION_RUN);
  if (status == frame::kExitInternalError) std::abort();
  return 0;
}

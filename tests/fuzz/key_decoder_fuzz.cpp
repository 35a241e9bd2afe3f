// Any byte stream, delivered in any chunks, decodes to keys without a crash, never yields a
// control byte as a character, and never more keys than bytes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  frame::KeyDecoder decoder(data[0] & 1);
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  std::size_t keys = 0;
  auto count = [&](const frame::Key& key) {
    if (key.kind == frame::Key::Kind::Char && key.byte < 0x20) std::abort();
    ++keys;
  };
  std::size_t at = 0;
  std::size_t chunk = 1 + data[0] % 7;
  while (at < bytes.size()) {
    decoder.Feed(bytes.substr(at, chunk));
    at += chunk;
    while (auto key = decoder.Next()) count(*key);
  }
  while (auto key = decoder.Flush()) count(*key);
  if (decoder.HasPartial()) std::abort();
  if (keys > bytes.size()) std::abort();
  return 0;
}

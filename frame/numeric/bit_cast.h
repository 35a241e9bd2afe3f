// The bits of one value read as another type of the same size, as std::bit_cast does; written
// with memcpy because not every standard library the programs are built with has std::bit_cast.
#pragma once
#include <cstring>
#include <type_traits>

namespace frame {

template <class To, class From>
To BitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From), "a bit cast keeps the size");
  static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>,
                "a bit cast copies plain bits");
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

}  // namespace frame

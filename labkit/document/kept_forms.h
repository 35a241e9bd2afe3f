// The written forms of the singles a thread wrote last, kept to be copied out again: a class's
// answers and their references, and a table's values from row to row, are mostly the same singles.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace labkit {

// A slot for each of the last singles' (or doubles', by their 64 bits) forms of up to kLongest
// characters (a longer form is not kept).
template <std::size_t kLongest, class Bits = std::uint32_t>
class KeptForms {
 public:
  // The kept form of `bits`, or nothing.
  std::optional<std::string_view> Find(Bits bits) const {
    const Slot& slot = slots_[SlotIndex(bits)];
    if (slot.size == 0 || slot.bits != bits) return std::nullopt;
    return std::string_view(slot.text, slot.size);
  }
  void Keep(Bits bits, std::string_view text) {
    if (text.empty() || text.size() > kLongest) return;
    Slot& slot = slots_[SlotIndex(bits)];
    slot.bits = bits;
    slot.size = static_cast<std::uint8_t>(text.size());
    std::copy(text.begin(), text.end(), slot.text);
  }

 private:
  struct Slot {
    Bits bits = 0;
    std::uint8_t size = 0;  // 0: an empty slot
    char text[kLongest] = {};
  };
  static constexpr std::size_t kSlots = 512;
  static std::size_t SlotIndex(Bits bits) {
    // A double's low bits are mostly zero: its high half folded in.
    std::uint32_t folded = 0;
    if constexpr (sizeof(Bits) > 4) {
      folded = static_cast<std::uint32_t>(bits ^ (bits >> 32));
    } else {
      folded = bits;
    }
    return (folded ^ (folded >> 9) ^ (folded >> 18)) % kSlots;
  }
  std::array<Slot, kSlots> slots_;
};

}  // namespace labkit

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

// A slot for each of the last singles' forms of up to kLongest characters (a longer form is
// not kept).
template <std::size_t kLongest>
class KeptForms {
 public:
  // The kept form of `bits`, or nothing.
  std::optional<std::string_view> Find(std::uint32_t bits) const {
    const Slot& slot = slots_[SlotIndex(bits)];
    if (slot.size == 0 || slot.bits != bits) return std::nullopt;
    return std::string_view(slot.text, slot.size);
  }
  void Keep(std::uint32_t bits, std::string_view text) {
    if (text.empty() || text.size() > kLongest) return;
    Slot& slot = slots_[SlotIndex(bits)];
    slot.bits = bits;
    slot.size = static_cast<std::uint8_t>(text.size());
    std::copy(text.begin(), text.end(), slot.text);
  }

 private:
  struct Slot {
    std::uint32_t bits = 0;
    std::uint8_t size = 0;  // 0: an empty slot
    char text[kLongest] = {};
  };
  static constexpr std::size_t kSlots = 512;
  static std::size_t SlotIndex(std::uint32_t bits) { return (bits ^ (bits >> 9) ^ (bits >> 18)) % kSlots; }
  std::array<Slot, kSlots> slots_;
};

}  // namespace labkit

/*
 * Draws advance one 24-bit state, which a negative argument first replaces, so equal seeds replay
 * equal sequences.
 */
#include "variant_random.h"

#include "bit_cast.h"

namespace frame {
namespace {

constexpr std::uint32_t kMultiplier = 0xFD43FD;
constexpr std::uint32_t kIncrement = 0xC39EC3;
constexpr std::uint32_t kMask = 0xFFFFFF;

}  // namespace

bool StepsGenerator(float x) {
  const auto pattern = BitCast<std::uint32_t>(x);
  // False for negatives too: repeating one reseeds identically and returns the same value.
  return (pattern >> 31) == 0 && (pattern >> 16) != 0;
}

void VariantRandom::Step() {
  // The product may wrap at 32 bits; the low 24 kept here stay correct.
  state_ = (state_ * kMultiplier + kIncrement) & kMask;
}

float VariantRandom::Value() const {
  // A 24-bit state converts exactly, so the result stays below 1.
  return static_cast<float>(state_) / 16777216.0f;
}

float VariantRandom::operator()(float x) {
  const auto pattern = BitCast<std::uint32_t>(x);
  if (pattern >> 31) {
    // The low 24 bits of the pattern plus its top byte; the carry out of bit 23 is dropped.
    state_ = ((pattern & kMask) + (pattern >> 24)) & kMask;
    Step();
  } else if (pattern >> 16) {
    Step();
  }
  return Value();
}

VariantRandom VariantRandom::ForVariant(float v) {
  VariantRandom random;
  // For v = 1 the pattern 0xBF800000 seeds 0x8000BF before the step.
  random(-v);
  return random;
}

float VariantRandom::operator()() {
  Step();
  return Value();
}

bool IsUsableVariantNumber(float v) { return v == 0 || StepsGenerator(v); }

}  // namespace frame

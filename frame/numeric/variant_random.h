// The variant generator: a 24-bit linear congruential sequence reseeded from a variant number.
#pragma once
#include <cstdint>

namespace frame {

class VariantRandom {
 public:
  static constexpr std::uint32_t kInitialState = 327680;

  // Negative x (also -0): reseed from its bit pattern, then step. Positive x whose upper
  // 16 pattern bits are zero (+0 and tiny values): no step. Otherwise: step.
  float operator()(float x);
  // Steps once.
  float operator()();

  // The generator as each cycle of a program leaves it for generating the usable variant
  // number v, whatever came before: reseeded with -v.
  static VariantRandom ForVariant(float v);

  std::uint32_t state() const { return state_; }
  float Value() const;

 private:
  void Step();
  std::uint32_t state_ = kInitialState;
};

// True when draws with x as argument step the generator (x positive and not tiny).
bool StepsGenerator(float x);

// True for the variant numbers the programs can work with: zero (which ends the program)
// and positive numbers large enough that every draw steps the generator. Negative and
// tiny positive numbers would make the generation's redraw loops endless; they are refused
// at the prompt with "Redo from start".
bool IsUsableVariantNumber(float v);

}  // namespace frame

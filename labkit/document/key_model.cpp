#include "document/key_model.h"

#include "document/single_forms.h"
#include "language/texts.h"

namespace labkit {
namespace {

// Room for the blocks of any program's key at once (rootfind's takes the most, 22), so
// that adding them seldom moves the tables already there.
constexpr std::size_t kTypicalBlocks = 24;

}  // namespace

VariantKey VariantKey::Of(std::string program, float v) {
  VariantKey key;
  key.blocks.reserve(kTypicalBlocks);
  key.title = Tr("{1}, variant {2}", program, VariantText(v));
  key.program = std::move(program);
  key.variant = v;
  return key;
}

void VariantKey::Heading(std::string text) {
  blocks.push_back({KeyBlock::Kind::Heading, std::move(text), {}, {}, {}});
}
void VariantKey::Text(std::string text) { blocks.push_back({KeyBlock::Kind::Text, std::move(text), {}, {}, {}}); }
void VariantKey::Printed(std::string lines) {
  blocks.push_back({KeyBlock::Kind::Printed, std::move(lines), {}, {}, {}});
}
void VariantKey::Table(MethodTable table) {
  blocks.push_back({KeyBlock::Kind::Table, {}, std::move(table), {}, {}});
}
void VariantKey::Answers(std::vector<KeyAnswer> answers) {
  blocks.push_back({KeyBlock::Kind::Answers, {}, {}, std::move(answers), {}});
}
void VariantKey::Figure(Plot plot) { blocks.push_back({KeyBlock::Kind::Plot, {}, {}, {}, std::move(plot)}); }

}  // namespace labkit

#include "document/key_model.h"

#include "document/single_forms.h"
#include "language/texts.h"

namespace labkit {

VariantKey VariantKey::Of(std::string program, float v) {
  VariantKey key;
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

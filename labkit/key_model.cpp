/*
 * Builds a variant's key by appending one block per call to `blocks`, so the order of calls is the
 * order of the document. Each block fills only the member its kind uses and leaves the rest empty,
 * so a reader must check the kind first.
 */
#include "key_model.h"

namespace labkit {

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

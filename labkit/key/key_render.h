// The key documents: text for a terminal, one self-contained HTML file for print (each variant
// on a new page), and JSON (schema labkit-key/1, written down in KEY_SCHEMA.md).
#pragma once
#include <string>
#include <vector>

#include "document/key_model.h"
#include "programs/lab_program.h"

namespace labkit {

inline constexpr std::string_view kKeySchema = "labkit-key/1";

// The rules a program's key follows, one paragraph each (also in `labkit key --help`).
std::vector<std::string> KeyRules(const LabProgram& program);

enum class KeyFormat { Text, Html, Json };

// What each document takes from a variant's key.
KeyContent KeyContentOf(KeyFormat format);

// A document is its head, each variant's piece in order (`index` from 0), and its tail; each
// piece depends on its variant alone, so pieces can be formed side by side.
std::string KeyHead(KeyFormat format, const LabProgram& program);
std::string KeyPiece(KeyFormat format, const VariantKey& key, std::size_t index);
void AppendKeyPiece(std::string& out, KeyFormat format, const VariantKey& key, std::size_t index);
std::string KeyTail(KeyFormat format);
// The whole document of the keys.
std::string KeyDocument(KeyFormat format, const LabProgram& program, const std::vector<VariantKey>& keys);

}  // namespace labkit

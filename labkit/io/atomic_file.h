// Output files that appear whole or not at all.
#pragma once
#include <string>
#include <string_view>

namespace labkit {

// Writes `content` to a temporary file beside `path`, flushes and syncs it, then renames it
// over `path`. On any failure the temporary file is removed, `path` is left as it was, and
// std::runtime_error says what failed. "-" writes to standard output.
void WriteFileAtomically(const std::string& path, std::string_view content);

// Reads a whole file ("-": standard input) of at most `limit` bytes. Throws
// std::runtime_error when it cannot be read or is larger (the message names the limit).
std::string ReadWholeFile(const std::string& path, std::size_t limit);

// True when both names lead to the same existing file.
bool SameFile(const std::string& a, const std::string& b);
// Whether writing `output` would overwrite the input `input` ("-" on either side is a stream,
// which no file is; an empty output is standard output).
bool WritesOver(const std::string& output, const std::string& input);

// Ctrl+C while a temporary file exists removes it; the tool then ends with status 130.
void RemoveTemporaryFileOnInterrupt();

}  // namespace labkit

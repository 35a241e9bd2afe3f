#include "trace/trace_subject.h"

#include <cmath>

#include "number_parser.h"
#include "trace/trace_written.h"
#include "programs/variant_list.h"

namespace labkit {

TraceSubject BuildTrace(const TraceRequest& request) {
  if (request.program == "rootfind") return trace_parts::Rootfind(request);
  if (request.program == "extremum") return trace_parts::Extremum(request);
  if (request.program == "linsys") return trace_parts::Linsys(request);
  if (request.program == "newtonsys") return trace_parts::Newtonsys(request);
  if (request.program == "odesolve" || request.program == "expdata") {
    throw UsageError(request.program + " has no method a student starts from data of his own");
  }
  throw UsageError("unknown program \"" + request.program + "\" (one of rootfind, extremum, linsys, newtonsys)");
}

MethodTrace::MethodTrace(std::string methodName, std::string startText, std::string ruleText, MethodTable methodTable)
    : method(std::move(methodName)), start(std::move(startText)), rule(std::move(ruleText)), table(std::move(methodTable)) {
  // The student's table has the numbers of the head: N and a last "move" column are not checked.
  std::vector<std::string> numbers(table.columns.begin() + 1, table.columns.end());
  check.moveColumn = !numbers.empty() && numbers.back() == "move";
  if (check.moveColumn) numbers.pop_back();
  check.columns = std::move(numbers);
}

namespace trace_parts {

float Variant(const std::string& text) {
  const std::vector<float> variants = ParseVariantList(text);
  if (variants.size() != 1) throw UsageError("name one variant, not \"" + text + "\"");
  return variants.front();
}

frame::VariantRandom Reseeded(float v) {
  frame::VariantRandom random;
  random(-v);
  return random;
}

float StartSingle(const std::string& text, const std::string& what) {
  if (text.size() > frame::kMaxTypedLine) {
    throw UsageError(what + " is longer than the " + std::to_string(frame::kMaxTypedLine) +
                     " characters the check's prompt takes");
  }
  const frame::ParsedNumber parsed = frame::ParseNumberLine(text, frame::Target::Single);
  switch (parsed.status) {
    case frame::ParsedNumber::Status::Ok:
      return parsed.single;
    case frame::ParsedNumber::Status::Overflow:
      throw UsageError(what + " \"" + text + "\" is out of range (the check's prompt answers \"Overflow\")");
    default:
      throw UsageError(what + " \"" + text + "\" is not a number (the check's prompt would ask again)");
  }
}

double StartDouble(const std::string& text, const std::string& what) {
  const auto written = ReadWritten(text, false);
  if (!written) throw UsageError(what + " \"" + text + "\" is not a number");
  return written->value;
}

std::vector<std::string> StartTexts(const TraceRequest& request, const std::vector<std::string>& names,
                                    const std::vector<std::string>& defaults) {
  if (!defaults.empty() && request.start.size() <= names.size()) {
    std::vector<std::string> texts = request.start;
    texts.insert(texts.end(), defaults.begin() + static_cast<long>(texts.size()), defaults.end());
    return texts;
  }
  if (request.start.size() != names.size()) {
    std::string list;
    for (const std::string& name : names) list += " " + name;
    throw UsageError("the start data are" + list + (defaults.empty() ? "" : " (those left out: the recommended ones)") +
                     "; " + std::to_string(request.start.size()) + " given");
  }
  return request.start;
}

std::string StartText(const std::vector<std::string>& names, const std::vector<std::string>& values) {
  std::string text;
  for (std::size_t k = 0; k < names.size(); ++k) text += (k ? ", " : "") + names[k] + " = " + values[k];
  return text;
}

}  // namespace trace_parts
}  // namespace labkit

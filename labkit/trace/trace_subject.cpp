/*
 * Prepares the inputs of a traced method: one variant, parsed start values and the head of the
 * student's table. The helpers in trace_parts take the request's text, fill up missing start
 * values and convert them to single or double precision, raising UsageError for what they refuse.
 * A MethodTrace then takes over the finished table and derives its check columns from it.
 */
#include "trace/trace_subject.h"

#include <cmath>

#include "number_parser.h"
#include "language/texts.h"
#include "trace/trace_written.h"
#include "programs/variant_list.h"

namespace labkit {

MethodTrace::MethodTrace(std::string methodName, std::string startText, std::string ruleText, MethodTable methodTable)
    : method(std::move(methodName)), start(std::move(startText)), rule(std::move(ruleText)), table(std::move(methodTable)) {
  // The student's table has the numbers of the head: N and a last "move" column are not checked.
  std::vector<std::string> numbers(table.columns.begin() + 1, table.columns.end());
  // Columns N, x1, x2, move give x1, x2 with moveColumn set. The empty test must come first, as
  // back() needs an element.
  check.moveColumn = !numbers.empty() && numbers.back() == "move";
  if (check.moveColumn) numbers.pop_back();
  check.columns = std::move(numbers);
}

namespace trace_parts {

Assignment OneAssignment(const TraceRequest& request, Numbering numbering) {
  const std::vector<Assignment> assignments =
      ParseAssignments(numbering, request.variant, {request.faculty, request.group});
  // A list of any other length is refused, which also makes front() valid.
  if (assignments.size() != 1) throw UsageError(Tr("name one variant, not \"{1}\"", request.variant));
  return assignments.front();
}

float StartSingle(const std::string& text, const std::string& what) {
  // Exactly kMaxTypedLine characters still pass; the length is tested before the text is parsed.
  if (text.size() > frame::kMaxTypedLine) {
    throw UsageError(Tr("{1} is longer than the {2} characters the check's prompt takes", what, frame::kMaxTypedLine));
  }
  const frame::ParsedNumber parsed = frame::ParseNumberLine(text, frame::Target::Single);
  switch (parsed.status) {
    case frame::ParsedNumber::Status::Ok:
      return parsed.single;
    case frame::ParsedNumber::Status::Overflow:
      throw UsageError(Tr("{1} \"{2}\" is out of range (the check's prompt answers \"Overflow\")", what, text));
    default:
      throw UsageError(Tr("{1} \"{2}\" is not a number (the check's prompt would ask again)", what, text));
  }
}

double StartDouble(const std::string& text, const std::string& what) {
  const auto written = ReadWritten(text, false);
  if (!written) throw UsageError(Tr("{1} \"{2}\" is not a number", what, text));
  return written->value;
}

std::vector<std::string> StartTexts(const TraceRequest& request, const std::vector<std::string>& names,
                                    const std::vector<std::string>& defaults) {
  // Given values fill the list from the left: for x1 to x4 with defaults of 0, the start 1, 2
  // becomes 1, 2, 0, 0. Defaults must match names in number. Too many values skip this branch and
  // fail the count below.
  if (!defaults.empty() && request.start.size() <= names.size()) {
    std::vector<std::string> texts = request.start;
    texts.insert(texts.end(), defaults.begin() + static_cast<long>(texts.size()), defaults.end());
    return texts;
  }
  if (request.start.size() != names.size()) {
    std::string list;
    for (const std::string& name : names) list += " " + name;
    throw UsageError(defaults.empty() ? Tr("the start data are{1}; {2} given", list, request.start.size())
                                      : Tr("the start data are{1} (those left out: the recommended ones); {2} given", list,
                                           request.start.size()));
  }
  return request.start;
}

std::string StartText(const std::vector<std::string>& names, const std::vector<std::string>& values) {
  std::string text;
  // values must hold at least as many entries as names, since both are read by the same k.
  for (std::size_t k = 0; k < names.size(); ++k) text += (k ? ", " : "") + names[k] + " = " + values[k];
  return text;
}

}  // namespace trace_parts
}  // namespace labkit

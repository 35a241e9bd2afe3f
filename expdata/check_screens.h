// The end of a check in expdata: the residual lines of both tasks, or the two remarks for a
// degree that the table cannot support.
#pragma once
#include <optional>

#include "console.h"
#include "residual.h"

namespace expdata {

// An empty line and the line of R1; then, if given, an empty line and the line of R2.
void PrintResidualLines(frame::Console& console, const frame::Residual& r1, const std::optional<frame::Residual>& r2);

// The two remarks for a degree of N or more.
void PrintRemarks(frame::Console& console);

}  // namespace expdata

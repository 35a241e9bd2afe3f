// Each method's table from its core's run: the one table the key, the trace and the sheets show,
// under one head (the assignment screen's where it prints one, every name written in full). The
// rows are the run's, N a whole number, and the closing row last; a run that stops short has the
// method's remark as its note. The title is the showing document's own.
#pragma once
#include "document/method_tables.h"
#include "euler_table.h"
#include "gauss_seidel.h"
#include "newton_raphson.h"
#include "root_tables.h"
#include "search_table.h"

namespace labkit {

MethodTable RunTable(const rootfind::BisectionTable& run);
MethodTable RunTable(const rootfind::TangentTable& run);
MethodTable RunTable(const rootfind::SecantTable& run);
MethodTable RunTable(const odesolve::SimpleEulerTable& run);
MethodTable RunTable(const odesolve::ModifiedEulerTable& run);
MethodTable RunTable(const extremum::SearchTable& run);
MethodTable RunTable(const linsys::SeidelRun& run);
MethodTable RunTable(const newtonsys::NewtonRun& run);

}  // namespace labkit

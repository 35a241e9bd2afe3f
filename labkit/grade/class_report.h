// The class report of --report: one self-contained printable HTML page of the class's figures
// with their histograms as inline SVG, and the same figures for the JSON document.
#pragma once
#include <string>

#include "grade/class_figures.h"
#include "programs/grade_layouts.h"

namespace labkit {

// refusedRows: the rows of the class file that were refused, and so are in no figure.
std::string ClassReportHtml(const ClassFigures& figures, int refusedRows, CheckedProgram program,
                            const std::string& input);
// The JSON's "class" object, for a place 2 blanks deep.
std::string ClassFiguresJson(const ClassFigures& figures);

}  // namespace labkit

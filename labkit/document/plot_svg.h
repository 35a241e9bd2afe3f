// A plot drawn as inline SVG: axes with ticks, the series, a legend. Nothing is fetched.
#pragma once
#include <string>

#include "document/key_model.h"

namespace labkit {

// Written at the end of `out`; `id` names its clip path, unique within the document.
void AppendPlotSvg(std::string& out, const Plot& plot, const std::string& id);

}  // namespace labkit

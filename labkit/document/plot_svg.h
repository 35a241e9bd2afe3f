// A plot drawn as inline SVG: axes with ticks, the series, a legend. Nothing is fetched.
#pragma once
#include <string>

#include "document/key_model.h"

namespace labkit {

// `id` names its clip path, unique within the document.
std::string PlotSvg(const Plot& plot, const std::string& id);

}  // namespace labkit

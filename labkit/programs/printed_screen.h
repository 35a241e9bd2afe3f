// What a frame program prints for an assignment, taken from its own screen function.
#pragma once
#include <functional>
#include <string>

#include "console.h"
#include "document/key_model.h"
#include "variant_random.h"

namespace labkit {

// Runs `print` on a blank screen and returns the rows it filled as UTF-8 lines ("\n" after
// each, trailing blanks removed), from the first non-blank row up to the row before the first
// table head ("┌") or the tag, whichever comes first; blank rows at the end dropped.
std::string PrintedAssignment(const std::function<void(frame::Console&)>& print);

// Adds the heading and the assignment as `print` shows it to the key.
void AddPrintedAssignment(VariantKey& key, const std::function<void(frame::Console&)>& print,
                          std::string heading = "The assignment as printed");

// The generator as the task loop leaves it for variant v: just reseeded with -v.
frame::VariantRandom ReseededFor(float v);

}  // namespace labkit

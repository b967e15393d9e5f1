#pragma once

#include <string>

// A number by a picture pattern as the run-time library writes it: "0" a whole number, "0.0" one
// decimal (rounded, halves away from zero), with the user's decimal separator.
std::string FormatFloat(const std::string& pattern, long double value);

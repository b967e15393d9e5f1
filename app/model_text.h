#pragma once

#include <cstdint>
#include <string>

// The model text of an identify model code, as the status bar shows it; nullptr for a code that is
// no sensor of the series.
const std::string* ModelText(std::uint8_t modelCode);

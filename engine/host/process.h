#pragma once

#include <string>
#include <vector>

namespace Engine {

/// Runs a program directly, with no shell between, waits for it, and tells whether it succeeded.
bool RunProgram(std::vector<std::string> arguments);

// This process's use of the machine.
/// Of all its threads together.
double ProcessorSeconds();
double ResidentMegabytes();
double PeakResidentMegabytes();

}  // namespace Engine

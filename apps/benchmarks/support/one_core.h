#pragma once

namespace benchmark_support {

// One core, as a phone's game thread gets: pins the process to the first core it may use.
void PinToOneCore();

}  // namespace benchmark_support

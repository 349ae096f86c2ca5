#pragma once
// What every fuzz target shares: a quiet log, one headless engine for the whole run and the
// repository's shipped assets as the resource store.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

// Made on the first call and kept until the process ends (a fuzzer never returns from its loop).
void EnsureHeadlessEngine();

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Stops the run with a message naming what differs; libFuzzer saves the input that did it.
[[noreturn]] void Fail(std::string_view what, std::string_view input);

}  // namespace fuzz

#pragma once
// What the baker tests share: a plain straight track and a look through the baker's refusals.
#include <string>
#include <string_view>

#include "tools/trackbake/track_baker.h"
#include "tools/trackbake/track_description.h"

namespace trackbake::test {

// A 1 km straight, 12 m wide.
inline TrackDescription Straight() {
  TrackDescription description;
  description.name = "Test";
  description.width = 12.0f;
  description.segments = {{1000.0f}};
  return description;
}

// Whether one of the bake's problems says `fragment`.
inline bool Mentions(const BakeResult& result, std::string_view fragment) {
  for (const std::string& problem : result.problems)
    if (problem.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace trackbake::test

/*
 * Collects release functions in one list and, on reset, runs them from the last registered to the
 * first.
 */
#include "framework/utils/static_instances.h"

#include <vector>

namespace framework {
namespace {
std::vector<StaticInstances::Release>& Releases() {
  static std::vector<StaticInstances::Release> releases;
  return releases;
}
}  // namespace

void StaticInstances::OnCreated(Release release) { Releases().push_back(release); }

void StaticInstances::ResetForTests() {
  auto& releases = Releases();
  while (!releases.empty()) {
    Release release = releases.back();
    // Removed before the call, so a release that registers another one does not disturb the loop.
    releases.pop_back();
    release();
  }
}

}  // namespace framework

#pragma once
// The build's version code, from the text asset the build writes beside the other generated
// assets (major * 10000 + minor * 100 + patch). Read once; a missing or unreadable file gives 0.
#include <string_view>

namespace framework {

class BundleVersionCodeRuntimeAccessProvider {
 public:
  static constexpr std::string_view FileName = "BundleVersionCode";
  static int BundleVersionCode();

 private:
  static inline bool bundleVersionFileWasRead = false;
  static inline int m_BundleVersion = 0;
};

}  // namespace framework

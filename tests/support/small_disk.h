#pragma once
// A folder on a tiny disk of its own (a tmpfs), to see what code does when the disk is full.
// Mounting needs root and a system that allows it; where it can't, `reason()` says why and the
// test skips.
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace test {

class SmallDisk {
 public:
  explicit SmallDisk(size_t kilobytes) {
    std::string pattern = (std::filesystem::temp_directory_path() / "small-disk-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      reason_ = std::strerror(errno);
      return;
    }
    folder_ = pattern;
    if (geteuid() != 0) {
      reason_ = "mounting a small disk needs root";
      return;
    }
    const std::string options = "size=" + std::to_string(kilobytes) + "k";
    if (mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      reason_ = std::string("a small disk can't be mounted here: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~SmallDisk() {
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& reason() const { return reason_; }
  const std::filesystem::path& folder() const { return folder_; }

  // Fills what is left of the disk with one file.
  void Fill() const {
    std::ofstream out(folder_ / "filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
    for (int i = 0; i < 64; ++i) std::ofstream(folder_ / ("small-" + std::to_string(i))) << 'x';
  }
  void Free() const {
    std::error_code ignored;
    std::filesystem::remove(folder_ / "filler", ignored);
  }

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
  std::string reason_;
};

}  // namespace test

#pragma once
// Whole-file reads with a size limit, and whole-file writes that land completely or not at all.
// Files on disk are outside input: a file that never ends (a FIFO, a device) or is far larger
// than its kind can be must not fill memory, so every read names its limit.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

struct FileRead {
  enum class Status { Read, Missing, TooLarge, Failed };
  Status status = Status::Missing;
  std::string bytes;
  std::string error;  // why it was not Read
  explicit operator bool() const { return status == Status::Read; }
};

// Reads at most `maxBytes`; a file holding more is TooLarge (and nothing more is read).
FileRead ReadFileLimited(const std::filesystem::path& file, size_t maxBytes);

// Writes `bytes` to "<file>.tmp", flushes it to the disk, then renames it over `file`: a crash,
// a kill or a full disk leaves the old file or the new one, never a part. False with `error`
// filled when anything failed (the old file is then untouched).
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string* error = nullptr);

}  // namespace engine

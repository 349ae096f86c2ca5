/*
 * Reads whole files into memory under a byte limit, and replaces files by writing a temporary
 * sibling, flushing it and renaming it over the target. Both ways hand the reason for a failure
 * back as text and log nothing.
 */
#include "engine/storage/file_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>

#if defined(_WIN32)
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace engine {
namespace {

// Call this right after the failing call: later library calls may overwrite errno.
std::string ErrnoText() { return std::strerror(errno); }

bool FlushToDisk(std::FILE* out) {
  // fflush only hands stdio's buffer to the system; the call after it pushes that data to the
  // disk, so the order matters.
  if (std::fflush(out) != 0) return false;
#if defined(_WIN32)
  return _commit(_fileno(out)) == 0;
#else
  return fsync(fileno(out)) == 0;
#endif
}

// The rename itself is only durable once the folder is flushed too.
void FlushFolder([[maybe_unused]] const std::filesystem::path& folder) {
#if !defined(_WIN32)
  // A bare file name has an empty parent path, which means the working folder.
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
#endif
}

}  // namespace

FileRead ReadFileLimited(const std::filesystem::path& file, size_t maxBytes) {
  FileRead result;
  // Pipes and devices may never end or never answer: only plain files are read.
  std::error_code code;
  const std::filesystem::file_status status = std::filesystem::status(file, code);
  if (status.type() == std::filesystem::file_type::not_found) {
    result.error = "there is no such file";
    return result;
  }
  if (status.type() != std::filesystem::file_type::regular) {
    result.status = FileRead::Status::Failed;
    result.error = code ? code.message() : "it is not a plain file";
    return result;
  }
  std::FILE* in = std::fopen(file.string().c_str(), "rb");
  if (in == nullptr) {
    // The file can vanish between the status check and this open, which still counts as Missing.
    result.status = errno == ENOENT ? FileRead::Status::Missing : FileRead::Status::Failed;
    result.error = ErrnoText();
    return result;
  }
  // Room for the whole file at once: a level's megabyte of text is neither copied on growing nor
  // kept in a buffer of twice its size.
  const uintmax_t size = std::filesystem::file_size(file, code);
  if (!code) result.bytes.reserve(static_cast<size_t>(std::min<uintmax_t>(size, maxBytes)));
  char buffer[64 * 1024];
  for (;;) {
    const size_t read = std::fread(buffer, 1, sizeof buffer, in);
    // The subtraction can't wrap, since the stored size never exceeds maxBytes. With a limit of
    // 100000, a first full read of 65536 leaves 34464: a second read of 34464 fits, one of 34465
    // is TooLarge.
    if (read > maxBytes - result.bytes.size()) {
      result.status = FileRead::Status::TooLarge;
      result.error = "it holds more than " + std::to_string(maxBytes) + " bytes";
      result.bytes.clear();
      break;
    }
    result.bytes.append(buffer, read);
    // A short count means the end or an error, and ferror tells which. A file of exactly 65536
    // bytes needs a second read, which returns 0.
    if (read < sizeof buffer) {
      if (std::ferror(in) != 0) {
        result.status = FileRead::Status::Failed;
        result.error = ErrnoText();
        result.bytes.clear();
      } else {
        result.status = FileRead::Status::Read;
      }
      break;
    }
  }
  std::fclose(in);
  return result;
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string* error) {
  const std::filesystem::path temporary = file.string() + ".tmp";
  auto fail = [&](std::string why) {
    if (error != nullptr) *error = std::move(why);
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return false;
  };
  std::FILE* out = std::fopen(temporary.string().c_str(), "wb");
  if (out == nullptr) return fail(ErrnoText());
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && FlushToDisk(out);
  // Saved before fclose, which may change errno.
  const std::string writeError = written ? std::string() : ErrnoText();
  // The file is closed on both paths; a close error is reported only when no earlier one exists.
  if (std::fclose(out) != 0 && written) return fail(ErrnoText());
  if (!written) return fail(writeError);
  std::error_code code;
  std::filesystem::rename(temporary, file, code);
  if (code) return fail(code.message());
  FlushFolder(file.parent_path());
  return true;
}

}  // namespace engine

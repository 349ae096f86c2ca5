/*
 * Appends JSON lines to a file, opening it on first use and starting a new one when the next line
 * would pass the limit. Write drives both steps and keeps a running size. If an open fails, later
 * calls return early.
 */
#include "sdk/publisher/analytics_writer.h"

#include <system_error>

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/storage/data_folder.h"

namespace sdk::publisher {

void AnalyticsWriter::Open() {
  std::error_code error;
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), error);
  // Binary mode keeps each newline one byte, so the counted size matches the file.
  out_.open(path_, std::ios::app | std::ios::binary);
  if (!out_) {
    engine::Log::Error(engine::Format("Analytics file {0} could not be opened", path_.string()));
    return;
  }
  // The size is asked once; from then on it is counted, so writing never asks the file system.
  const std::uintmax_t size = std::filesystem::file_size(path_, error);
  size_ = error ? 0 : size;
}

void AnalyticsWriter::Rotate() {
  // Closed before the rename, since Windows may refuse to rename an open file.
  out_.close();
  std::filesystem::path older = path_;
  older += ".1";
  std::error_code error;
  std::filesystem::rename(path_, older, error);
  if (error) engine::Log::Error(engine::Format("Analytics file {0} could not be rotated: {1}", path_.string(), error.message()));
  Open();
}

void AnalyticsWriter::Write(const engine::Json& line, const std::filesystem::path& file, std::uintmax_t rotateBytes) {
  if (file == "-") return;
  if (!opened_) {
    // Set before the attempt, so a failed open is not retried; the first path also stays in use
    // for later calls.
    opened_ = true;
    path_ = file.empty() ? engine::DataFolder() / "analytics.jsonl" : file;
    Open();
  }
  if (!out_) return;
  const std::string text = engine::WriteJson(line) + '\n';
  // A file holds at least one line, however long.
  if (size_ > 0 && size_ + text.size() > rotateBytes) {
    Rotate();
    if (!out_) return;
  }
  out_ << text;
  out_.flush();
  size_ += text.size();
}

}  // namespace sdk::publisher

#pragma once
// The durable key-value settings store: strings and integers by key, kept in an SQLite file.
// Every write is committed (rollback journal, synchronous=FULL) before it returns, so a crash or
// kill at any moment leaves the old or the new value. A write that cannot be committed logs an
// error, keeps the old value and returns false; the next write simply tries again.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
 public:
  static constexpr const char* kFileName = "settings.db";

  // Opens or creates the store file. A file that cannot be opened or is corrupt is moved aside
  // (renamed "<file>.corrupt-<date>-<time>", kept), logged, and a fresh file is used; when even
  // that fails the store lives in memory for this run, with an error in the log.
  static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file);
  // Same interface, nothing kept on disk; for tests.
  static std::unique_ptr<KeyValueStore> InMemory();
  // An existing file opened for reading only: every write fails as on a read-only disk.
  static std::unique_ptr<KeyValueStore> OpenReadOnly(const std::filesystem::path& file);

  // The game's store: DataFolder()/settings.db, opened on first use; tests may replace it.
  static KeyValueStore& Shared();
  static void SetShared(std::unique_ptr<KeyValueStore> store);

  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // A missing key, or one holding the other kind of value, gives the fallback.
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  int GetInt(std::string_view key, int fallback = 0) const;
  bool HasKey(std::string_view key) const;

  // True when committed.
  bool SetString(std::string_view key, std::string_view value);
  bool SetInt(std::string_view key, int value);
  bool DeleteKey(std::string_view key);

  struct Statements;  // the prepared statements, defined with the implementation

 private:
  KeyValueStore(sqlite3* db, std::unique_ptr<Statements> statements);
  sqlite3_stmt* Read(std::string_view key) const;  // stepped to the key's row; null when absent
  bool Write(sqlite3_stmt* statement, std::string_view key);

  sqlite3* db_;
  std::unique_ptr<Statements> statements_;
};

}  // namespace engine

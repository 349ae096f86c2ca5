#pragma once
// The durable key-value settings store: strings and integers by key, kept in an SQLite file.
// Every write is committed (rollback journal, synchronous=FULL) before it returns, so a crash or
// kill at any moment leaves the old or the new value. A write that cannot be committed logs an
// error, keeps the old value and returns false; the next write simply tries again.
//
// A read that fails (the file busy past the wait, an I/O error, a file that cannot be opened now)
// is reported as Failed, never as a missing key: callers must not take it for "nothing saved".
// Only a file that is really damaged (not a database, corrupt, another program's tables) is set
// aside; any other open failure leaves the file alone and the store tries it again on each use.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct StoreRead {
  enum class Status { Found, Missing, Failed };
  Status status = Status::Missing;
  std::string value;  // the text when Found
  std::string error;  // why it Failed
  bool found() const { return status == Status::Found; }
  bool failed() const { return status == Status::Failed; }
};

class KeyValueStore {
 public:
  static constexpr const char* kFileName = "settings.db";
  // Backups are kept by key in "<file>.backup/<key>"; keys of letters, digits, '.', '_' and '-'.
  static constexpr const char* kBackupFolderSuffix = ".backup";

  // Opens or creates the store file. A damaged file is moved aside (renamed
  // "<file>.corrupt-<date>-<time>", kept), logged, and a fresh file is used. A file that cannot be
  // opened for another reason (permissions, disk full, I/O error, locked) is logged and left as
  // it is: reads fail and writes are refused until a later call finds it usable.
  static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file);
  // Same interface, nothing kept on disk (backups included); for tests.
  static std::unique_ptr<KeyValueStore> InMemory();
  // An existing file opened for reading only: every write fails as on a read-only disk.
  static std::unique_ptr<KeyValueStore> OpenReadOnly(const std::filesystem::path& file);

  // The game's store: DataFolder()/settings.db, opened on first use; tests may replace it.
  static KeyValueStore& Shared();
  static void SetShared(std::unique_ptr<KeyValueStore> store);

  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // Found with the text, Missing (no such key, or it holds an integer), or Failed with the reason.
  StoreRead ReadString(std::string_view key) const;
  // A missing key, one holding the other kind of value, or a failed read gives the fallback.
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  int GetInt(std::string_view key, int fallback = 0) const;
  bool HasKey(std::string_view key) const;

  // True when committed.
  bool SetString(std::string_view key, std::string_view value);
  bool SetInt(std::string_view key, int value);
  bool DeleteKey(std::string_view key);

  // A copy of a key's last good text, kept outside the database file so that it survives a store
  // that is damaged, set aside or deleted. Written whole or not at all (temporary file, flush,
  // rename). False (logged) when it could not be written.
  bool WriteBackup(std::string_view key, std::string_view value);
  // Found, Missing, or Failed when the file exists but cannot be read.
  StoreRead ReadBackup(std::string_view key) const;

  struct Statements;  // the prepared statements, defined with the implementation

 private:
  KeyValueStore(std::filesystem::path file, bool readOnly);
  // Connects when not connected, or again when the file was deleted or replaced under the open
  // connection. False when the file cannot be used now.
  bool Connected() const;
  sqlite3_stmt* Read(std::string_view key, int& code) const;  // stepped to the key's row; null otherwise
  bool Write(sqlite3_stmt* statement, std::string_view key);
  std::filesystem::path BackupFile(std::string_view key) const;

  std::filesystem::path file_;  // empty: in memory
  bool readOnly_ = false;
  mutable sqlite3* db_ = nullptr;
  mutable std::unique_ptr<Statements> statements_;
  mutable std::string lastError_;
  std::map<std::string, std::string, std::less<>> memoryBackups_;
};

}  // namespace engine

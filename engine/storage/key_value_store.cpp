/*
 * Keeps string and integer settings in one SQLite table, and text backups as separate files beside
 * it. Operations on settings first go through Connected(), which reuses the open connection, drops
 * one whose file has moved, or opens the file again. They then run one of three shared prepared
 * statements, which must be reset after each use and finalized before the connection closes.
 * Backups bypass the database, so they work without a connection.
 */
#include "engine/storage/key_value_store.h"

#include <cctype>
#include <ctime>
#include <stdexcept>
#include <system_error>

#include <sqlite3.h>

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/file_io.h"

namespace engine {

// Finalizing null does nothing, so a partly prepared set can be destroyed too. It must go before
// sqlite3_close, which refuses to close a connection that still has statements.
struct KeyValueStore::Statements {
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* remove = nullptr;
  ~Statements() {
    for (sqlite3_stmt* statement : {get, set, remove}) sqlite3_finalize(statement);
  }
};

namespace {

// Another process holding the file waits at most this long; the main thread must not stall.
constexpr int kBusyTimeoutMs = 100;

// The value column declares no type, so SQLite keeps text as text and integers as integers; the
// readers tell the two kinds apart by that.
constexpr const char* kSetup =
    "PRAGMA journal_mode=DELETE;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;";

// The outcome of one attempt to open. On success the caller takes over db and statements, as
// nothing here closes db by itself; after a failure Fail has already released both.
struct Connection {
  sqlite3* db = nullptr;
  std::unique_ptr<KeyValueStore::Statements> statements;
  int code = SQLITE_OK;
  bool damaged = false;  // the file is not a usable store: not a database, corrupt, not ours
  std::string error;
  explicit operator bool() const { return code == SQLITE_OK; }
};

bool IsDamage(int code) {
  // Extended result codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and
  // 267 & 0xff is 11, SQLITE_CORRUPT.
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Records the failure and releases everything the attempt held. The message is copied first
// because its text belongs to the connection, and the statements go before the close. It returns
// false so that Prepare can pass that on.
bool Fail(Connection& connection, int code, bool damaged = false) {
  connection.code = code;
  connection.damaged = damaged || IsDamage(code);
  connection.error = connection.db != nullptr ? sqlite3_errmsg(connection.db) : sqlite3_errstr(code);
  connection.statements.reset();
  sqlite3_close(connection.db);
  connection.db = nullptr;
  return false;
}

// A statement that does not prepare on a file that opened and passed its check means the
// tables are another program's.
bool Prepare(Connection& connection, const char* sql, sqlite3_stmt*& statement) {
  // The general SQLITE_ERROR, as for a missing table or column, counts as damage; a busy file or
  // an I/O error does not.
  const int code = sqlite3_prepare_v2(connection.db, sql, -1, &statement, nullptr);
  return code == SQLITE_OK || Fail(connection, code, (code & 0xff) == SQLITE_ERROR);
}

// Opens and checks the file: a file that is not a database, or not ours, fails here as damaged.
Connection Connect(const std::string& location, bool readOnly) {
  Connection connection;
  // Without the create flag, a read-only open of a missing file fails instead of making one.
  const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  // SQLite usually hands out a handle even when opening fails, so this path also needs Fail to
  // close it.
  if (const int code = sqlite3_open_v2(location.c_str(), &connection.db, flags, nullptr); code != SQLITE_OK) {
    Fail(connection, code);
    return connection;
  }
  // Set before the setup script, which may already have to wait for a lock.
  sqlite3_busy_timeout(connection.db, kBusyTimeoutMs);
  if (!readOnly) {
    if (const int code = sqlite3_exec(connection.db, kSetup, nullptr, nullptr, nullptr); code != SQLITE_OK) {
      Fail(connection, code);
      return connection;
    }
  }
  // quick_check gives a single row "ok" for a sound file and rows describing the problems
  // otherwise.
  sqlite3_stmt* check = nullptr;
  if (const int code = sqlite3_prepare_v2(connection.db, "PRAGMA quick_check", -1, &check, nullptr); code != SQLITE_OK) {
    Fail(connection, code);
    return connection;
  }
  const int step = sqlite3_step(check);
  const bool healthy = step == SQLITE_ROW &&
                       std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  // Finalized only after the comparison, since the column text dies with the statement, and before
  // Fail, which closes the connection.
  sqlite3_finalize(check);
  if (!healthy) {
    const bool checked = step == SQLITE_ROW || step == SQLITE_DONE;
    // A row other than "ok" is damage. A step that failed, say with SQLITE_BUSY, keeps its own
    // code, so a merely locked file is not set aside.
    Fail(connection, checked ? SQLITE_CORRUPT : step, checked);
    return connection;
  }
  connection.statements = std::make_unique<KeyValueStore::Statements>();
  KeyValueStore::Statements& s = *connection.statements;
  // The chain must stop at the first failure: Fail has then destroyed the statements that `s`
  // refers to.
  if (Prepare(connection, "SELECT value FROM entries WHERE key = ?1", s.get) &&
      Prepare(connection,
              "INSERT INTO entries(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
              s.set))
    Prepare(connection, "DELETE FROM entries WHERE key = ?1", s.remove);
  return connection;
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  char text[32];
  // Whole seconds only, so two calls can give the same text; MoveAside adds a number when a name
  // is taken.
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", std::localtime(&now));
  return text;
}

// Renames the file (and its journal) out of the way; empty when it could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& file) {
  std::filesystem::path target = file.string() + ".corrupt-" + Timestamp();
  std::error_code error;
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(target, error)); ++n)
    target = file.string() + ".corrupt-" + Timestamp() + "-" + std::to_string(n);
  std::filesystem::rename(file, target, error);
  if (error) return {};
  const std::filesystem::path journal = file.string() + "-journal";
  // SQLite finds a journal by the database's name, so one left behind could be rolled back into
  // the fresh file.
  if (std::filesystem::exists(journal, error)) std::filesystem::rename(journal, target.string() + "-journal", error);
  return target;
}

void Bind(sqlite3_stmt* statement, int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the view may end before the step. The length
  // is passed because a view need not end in a null.
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Resets a statement when a read leaves scope.
struct ResetOnExit {
  sqlite3_stmt* statement;
  ~ResetOnExit() {
    // Until the reset, a statement stopped on a row keeps its read lock and can't take new
    // bindings.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};

// Connects to a writable store file; a damaged one is moved aside first and a fresh one made.
Connection ConnectOrSetAside(const std::filesystem::path& file) {
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  Connection connection = Connect(file.string(), false);
  // Only a damaged file that exists is replaced; any other failure goes back to the caller with
  // the file left alone.
  if (connection || !connection.damaged || !std::filesystem::exists(std::filesystem::symlink_status(file, error)))
    return connection;
  // Fail has already closed the handle, so the file is not held open here during the rename. If it
  // can't be moved, the first error is returned and no fresh store is tried.
  const std::filesystem::path aside = MoveAside(file);
  if (aside.empty()) return connection;
  Log::Error(Format("Settings store {0} is damaged ({1}); moved it aside to {2} and started a fresh one.",
                    file.string(), connection.error, aside.string()));
  return Connect(file.string(), false);
}

bool ValidBackupKey(std::string_view key) {
  // Refusing a leading dot rules out "." and "..", and the loop rules out separators, so a key
  // stays one name inside the backup folder: "save.v2" passes, "a/b" does not.
  if (key.empty() || key.front() == '.') return false;
  for (const char c : key)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') return false;
  return true;
}

// Backups hold one saved record's text; anything much larger is not one of ours.
constexpr size_t kMaxBackupBytes = 16u << 20;

std::unique_ptr<KeyValueStore>& SharedStore() {
  static std::unique_ptr<KeyValueStore> store;
  return store;
}

}  // namespace

// Opens nothing: the connection is made by the first Connected() call.
KeyValueStore::KeyValueStore(std::filesystem::path file, bool readOnly) : file_(std::move(file)), readOnly_(readOnly) {}

KeyValueStore::~KeyValueStore() {
  // Explicit because members are destroyed after this body, which would be too late for the close.
  statements_.reset();
  sqlite3_close(db_);
}

std::unique_ptr<KeyValueStore> KeyValueStore::InMemory() {
  // Throws on failure, as there is no file that a later use could try again.
  Connection connection = Connect(":memory:", false);
  if (!connection) throw std::runtime_error("in-memory settings store: " + connection.error);
  std::unique_ptr<KeyValueStore> store(new KeyValueStore({}, false));
  // Set directly, since Connected() would otherwise try to open the empty path.
  store->db_ = connection.db;
  store->statements_ = std::move(connection.statements);
  return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenReadOnly(const std::filesystem::path& file) {
  std::unique_ptr<KeyValueStore> store(new KeyValueStore(file, true));
  // The store is returned even when this fails, and each later use tries to connect again.
  if (!store->Connected())
    Log::Error(Format("Settings store {0} could not be opened for reading ({1}).", file.string(), store->lastError_));
  return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& file) {
  std::unique_ptr<KeyValueStore> store(new KeyValueStore(file, false));
  if (!store->Connected())
    Log::Error(Format("Settings store {0} can't be used now ({1}); it is left as it is and tried again on each use.",
                      file.string(), store->lastError_));
  return store;
}

KeyValueStore& KeyValueStore::Shared() {
  std::unique_ptr<KeyValueStore>& store = SharedStore();
  // Also opens the file again after SetShared was given null.
  if (!store) store = Open(DataFolder() / kFileName);
  return *store;
}

// Destroys the previous store, so references obtained from Shared() before this must no longer be
// used.
void KeyValueStore::SetShared(std::unique_ptr<KeyValueStore> store) { SharedStore() = std::move(store); }

// Const so that reads can reconnect, which is why the connection members are mutable. It may
// replace statements_, so take statement pointers only after it returns true.
bool KeyValueStore::Connected() const {
  if (db_ != nullptr && !file_.empty()) {
    // A file deleted or replaced under an open connection would take every later write with it.
    int moved = 0;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0) {
      Log::Warning(Format("Settings store {0} was moved or deleted while open; opening it again.", file_.string()));
      statements_.reset();
      sqlite3_close(db_);
      db_ = nullptr;
    }
  }
  if (db_ != nullptr) return true;
  // A read-only store never renames a damaged file; it just reports the failure.
  Connection connection = readOnly_ ? Connect(file_.string(), true) : ConnectOrSetAside(file_);
  if (!connection) {
    lastError_ = connection.error;
    return false;
  }
  // lastError_ is non-empty only after a failed attempt, so a recovery is logged once and a normal
  // first open is not.
  if (!lastError_.empty()) Log::Info(Format("Settings store {0} can be used again.", file_.string()));
  lastError_.clear();
  db_ = connection.db;
  statements_ = std::move(connection.statements);
  return true;
}

// Needs a successful Connected() and a ResetOnExit in the caller; the returned row is valid until
// that reset. `code` separates an absent key (SQLITE_DONE) from a failure.
sqlite3_stmt* KeyValueStore::Read(std::string_view key, int& code) const {
  sqlite3_stmt* statement = statements_->get;
  Bind(statement, 1, key);
  code = sqlite3_step(statement);
  return code == SQLITE_ROW ? statement : nullptr;
}

StoreRead KeyValueStore::ReadString(std::string_view key) const {
  StoreRead result;
  if (!Connected()) {
    result.status = StoreRead::Status::Failed;
    result.error = lastError_;
    return result;
  }
  // Placed before the step so that every return below resets the statement, after the row's text
  // has been copied.
  ResetOnExit reset{statements_->get};
  int code = SQLITE_OK;
  if (sqlite3_stmt* row = Read(key, code)) {
    // A row holding an integer leaves the status at its default, Missing.
    if (sqlite3_column_type(row, 0) == SQLITE_TEXT) {
      result.status = StoreRead::Status::Found;
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
      // Taking the byte count, and not stopping at a null, keeps text with embedded nulls whole.
      result.value.assign(text, static_cast<size_t>(sqlite3_column_bytes(row, 0)));
    }
    return result;
  }
  if (code != SQLITE_DONE) {
    result.status = StoreRead::Status::Failed;
    result.error = sqlite3_errmsg(db_);
  }
  return result;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
  StoreRead read = ReadString(key);
  if (read.failed()) Log::Error(Format("Can't read the setting \"{0}\": {1}", std::string(key), read.error));
  return read.found() ? std::move(read.value) : std::string(fallback);
}

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
  if (!Connected()) {
    Log::Error(Format("Can't read the setting \"{0}\": {1}", std::string(key), lastError_));
    return fallback;
  }
  ResetOnExit reset{statements_->get};
  int code = SQLITE_OK;
  sqlite3_stmt* row = Read(key, code);
  if (code != SQLITE_ROW && code != SQLITE_DONE)
    Log::Error(Format("Can't read the setting \"{0}\": {1}", std::string(key), sqlite3_errmsg(db_)));
  // No conversion is made: a stored text "12" gives the fallback, not 12.
  if (row == nullptr || sqlite3_column_type(row, 0) != SQLITE_INTEGER) return fallback;
  return sqlite3_column_int(row, 0);
}

bool KeyValueStore::HasKey(std::string_view key) const {
  // False covers a failed read as well; ReadString tells the two apart.
  if (!Connected()) return false;
  ResetOnExit reset{statements_->get};
  int code = SQLITE_OK;
  return Read(key, code) != nullptr;
}

bool KeyValueStore::Write(sqlite3_stmt* statement, std::string_view key) {
  ResetOnExit reset{statement};
  // These statements return no rows, so SQLITE_DONE is the one success; outside an explicit
  // transaction it also means the change is committed.
  if (sqlite3_step(statement) == SQLITE_DONE) return true;
  Log::Error(Format("Can't save the setting \"{0}\": {1}", std::string(key), sqlite3_errmsg(db_)));
  // A failed statement is rolled back on its own; make sure no transaction is left open either.
  if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
  if (!Connected()) {
    Log::Error(Format("Can't save the setting \"{0}\": {1}", std::string(key), lastError_));
    return false;
  }
  Bind(statements_->set, 1, key);
  Bind(statements_->set, 2, value);
  return Write(statements_->set, key);
}

bool KeyValueStore::SetInt(std::string_view key, int value) {
  if (!Connected()) {
    Log::Error(Format("Can't save the setting \"{0}\": {1}", std::string(key), lastError_));
    return false;
  }
  Bind(statements_->set, 1, key);
  sqlite3_bind_int(statements_->set, 2, value);
  return Write(statements_->set, key);
}

bool KeyValueStore::DeleteKey(std::string_view key) {
  if (!Connected()) {
    Log::Error(Format("Can't delete the setting \"{0}\": {1}", std::string(key), lastError_));
    return false;
  }
  // Deleting an absent key also ends in SQLITE_DONE and returns true.
  Bind(statements_->remove, 1, key);
  return Write(statements_->remove, key);
}

std::filesystem::path KeyValueStore::BackupFile(std::string_view key) const {
  // With the file "settings.db" and the key "level" this is "settings.db.backup/level". Callers
  // check the key first.
  return std::filesystem::path(file_.string() + kBackupFolderSuffix) / std::string(key);
}

bool KeyValueStore::WriteBackup(std::string_view key, std::string_view value) {
  if (!ValidBackupKey(key)) {
    Log::Error(Format("Refused a backup under the key \"{0}\".", std::string(key)));
    return false;
  }
  if (file_.empty()) {
    memoryBackups_.insert_or_assign(std::string(key), std::string(value));
    return true;
  }
  const std::filesystem::path backup = BackupFile(key);
  std::error_code code;
  // The result is not checked here: if the folder is absent, the write below fails and gives the
  // reason.
  std::filesystem::create_directories(backup.parent_path(), code);
  std::string error;
  if (WriteFileAtomically(backup, value, &error)) return true;
  Log::Error(Format("Can't write the backup of \"{0}\" to {1}: {2}", std::string(key), backup.string(), error));
  return false;
}

StoreRead KeyValueStore::ReadBackup(std::string_view key) const {
  StoreRead result;
  // WriteBackup refuses such keys, so Missing is the right answer.
  if (!ValidBackupKey(key)) return result;
  if (file_.empty()) {
    if (const auto it = memoryBackups_.find(key); it != memoryBackups_.end()) {
      result.status = StoreRead::Status::Found;
      result.value = it->second;
    }
    return result;
  }
  // The limit is 16 * 1048576 = 16777216 bytes; a larger file is reported as Failed, not as
  // Missing.
  FileRead read = ReadFileLimited(BackupFile(key), kMaxBackupBytes);
  if (read) {
    result.status = StoreRead::Status::Found;
    result.value = std::move(read.bytes);
  } else if (read.status != FileRead::Status::Missing) {
    result.status = StoreRead::Status::Failed;
    result.error = std::move(read.error);
  }
  return result;
}

}  // namespace engine

#include "engine/storage/key_value_store.h"

#include <ctime>
#include <stdexcept>
#include <system_error>

#include <sqlite3.h>

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/storage/data_folder.h"

namespace engine {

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

constexpr const char* kSetup =
    "PRAGMA journal_mode=DELETE;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;";

struct Connection {
  sqlite3* db = nullptr;
  std::unique_ptr<KeyValueStore::Statements> statements;
  int code = SQLITE_OK;
  std::string error;
  explicit operator bool() const { return code == SQLITE_OK; }
};

bool Fail(Connection& connection, int code) {
  connection.code = code;
  connection.error = connection.db != nullptr ? sqlite3_errmsg(connection.db) : sqlite3_errstr(code);
  connection.statements.reset();
  sqlite3_close(connection.db);
  connection.db = nullptr;
  return false;
}

bool Prepare(Connection& connection, const char* sql, sqlite3_stmt*& statement) {
  const int code = sqlite3_prepare_v2(connection.db, sql, -1, &statement, nullptr);
  return code == SQLITE_OK || Fail(connection, code);
}

// Opens and checks the file: a file that is not a database, or not ours, fails here.
Connection Connect(const std::string& location, bool readOnly) {
  Connection connection;
  const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  if (const int code = sqlite3_open_v2(location.c_str(), &connection.db, flags, nullptr); code != SQLITE_OK) {
    Fail(connection, code);
    return connection;
  }
  sqlite3_busy_timeout(connection.db, kBusyTimeoutMs);
  if (!readOnly) {
    if (const int code = sqlite3_exec(connection.db, kSetup, nullptr, nullptr, nullptr); code != SQLITE_OK) {
      Fail(connection, code);
      return connection;
    }
  }
  sqlite3_stmt* check = nullptr;
  if (!Prepare(connection, "PRAGMA quick_check", check)) return connection;
  const int step = sqlite3_step(check);
  const bool healthy = step == SQLITE_ROW &&
                       std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  sqlite3_finalize(check);
  if (!healthy) {
    Fail(connection, step == SQLITE_ROW || step == SQLITE_DONE ? SQLITE_CORRUPT : step);
    return connection;
  }
  connection.statements = std::make_unique<KeyValueStore::Statements>();
  KeyValueStore::Statements& s = *connection.statements;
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
  if (std::filesystem::exists(journal, error)) std::filesystem::rename(journal, target.string() + "-journal", error);
  return target;
}

void Bind(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Resets a statement when a read leaves scope.
struct ResetOnExit {
  sqlite3_stmt* statement;
  ~ResetOnExit() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};

std::unique_ptr<KeyValueStore>& SharedStore() {
  static std::unique_ptr<KeyValueStore> store;
  return store;
}

}  // namespace

KeyValueStore::KeyValueStore(sqlite3* db, std::unique_ptr<Statements> statements)
    : db_(db), statements_(std::move(statements)) {}

KeyValueStore::~KeyValueStore() {
  statements_.reset();
  sqlite3_close(db_);
}

std::unique_ptr<KeyValueStore> KeyValueStore::InMemory() {
  Connection connection = Connect(":memory:", false);
  if (!connection) throw std::runtime_error("in-memory settings store: " + connection.error);
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(connection.db, std::move(connection.statements)));
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenReadOnly(const std::filesystem::path& file) {
  Connection connection = Connect(file.string(), true);
  if (!connection) {
    Log::Error(Format("Settings store {0} could not be opened for reading ({1}); using an empty one.", file.string(),
                      connection.error));
    return InMemory();
  }
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(connection.db, std::move(connection.statements)));
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& file) {
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  Connection connection = Connect(file.string(), false);
  if (!connection && connection.code != SQLITE_BUSY && connection.code != SQLITE_LOCKED &&
      std::filesystem::exists(std::filesystem::symlink_status(file, error))) {
    const std::filesystem::path aside = MoveAside(file);
    if (!aside.empty()) {
      Log::Error(Format("Settings store {0} could not be opened ({1}); moved it aside to {2} and started a fresh one.",
                        file.string(), connection.error, aside.string()));
      connection = Connect(file.string(), false);
    }
  }
  if (!connection) {
    Log::Error(Format("Settings store {0} could not be opened ({1}); settings are kept in memory for this run.",
                      file.string(), connection.error));
    return InMemory();
  }
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(connection.db, std::move(connection.statements)));
}

KeyValueStore& KeyValueStore::Shared() {
  std::unique_ptr<KeyValueStore>& store = SharedStore();
  if (!store) store = Open(DataFolder() / kFileName);
  return *store;
}

void KeyValueStore::SetShared(std::unique_ptr<KeyValueStore> store) { SharedStore() = std::move(store); }

sqlite3_stmt* KeyValueStore::Read(std::string_view key) const {
  sqlite3_stmt* statement = statements_->get;
  Bind(statement, 1, key);
  const int code = sqlite3_step(statement);
  if (code == SQLITE_ROW) return statement;
  if (code != SQLITE_DONE)
    Log::Error(Format("Can't read the setting \"{0}\": {1}", std::string(key), sqlite3_errmsg(db_)));
  return nullptr;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
  ResetOnExit reset{statements_->get};
  sqlite3_stmt* row = Read(key);
  if (row == nullptr || sqlite3_column_type(row, 0) != SQLITE_TEXT) return std::string(fallback);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, 0)));
}

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
  ResetOnExit reset{statements_->get};
  sqlite3_stmt* row = Read(key);
  if (row == nullptr || sqlite3_column_type(row, 0) != SQLITE_INTEGER) return fallback;
  return sqlite3_column_int(row, 0);
}

bool KeyValueStore::HasKey(std::string_view key) const {
  ResetOnExit reset{statements_->get};
  return Read(key) != nullptr;
}

bool KeyValueStore::Write(sqlite3_stmt* statement, std::string_view key) {
  ResetOnExit reset{statement};
  if (sqlite3_step(statement) == SQLITE_DONE) return true;
  Log::Error(Format("Can't save the setting \"{0}\": {1}", std::string(key), sqlite3_errmsg(db_)));
  // A failed statement is rolled back on its own; make sure no transaction is left open either.
  if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
  Bind(statements_->set, 1, key);
  Bind(statements_->set, 2, value);
  return Write(statements_->set, key);
}

bool KeyValueStore::SetInt(std::string_view key, int value) {
  Bind(statements_->set, 1, key);
  sqlite3_bind_int(statements_->set, 2, value);
  return Write(statements_->set, key);
}

bool KeyValueStore::DeleteKey(std::string_view key) {
  Bind(statements_->remove, 1, key);
  return Write(statements_->remove, key);
}

}  // namespace engine

/*
 * Runs KeyValueStore against real SQLite files in a temporary folder made anew for each test, and
 * in a few places against the in-memory store. The tests damage, lock, move or delete the file
 * behind the store's back, then check what the store returns, what it logs and whether the file
 * was set aside. They rest on one distinction: a damaged file is renamed and replaced, while a
 * file that is only locked or unreachable stays put and its reads report failure instead of a
 * missing key. Values are mostly checked through a second Open(), so that they must have reached
 * the disk.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;

class KeyValueStoreTest : public testing::Test {
 protected:
  // mkdtemp() replaces the XXXXXX in place, so it needs a writable buffer; afterwards the pattern
  // holds the name of the folder it created.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kvstore-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    file = folder / "settings.db";
  }
  void TearDown() override { fs::remove_all(folder); }

  // Finds damaged stores by the prefix of their new name and returns them as a list, so a caller
  // can delete the files while looping over it. Directory order is unspecified, so tests rely on
  // the count or on a single entry.
  std::vector<fs::path> MovedAside() const {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().filename().string().starts_with("settings.db.corrupt-")) out.push_back(entry.path());
    return out;
  }

  fs::path folder;
  fs::path file;
  engine::LogCapture log;
};

TEST_F(KeyValueStoreTest, ValuesSurviveReopening) {
  {
    // The inner scope ends this store before the next Open(), so the values below have to come
    // from the file.
    auto store = KeyValueStore::Open(file);
    EXPECT_TRUE(store->SetString("PlayerProfile", R"({"m_CurrencyAmount":10})"));
    EXPECT_TRUE(store->SetInt("BotsNumberOnLevelCalculationUtility.IsBotsDisabled", 1));
    EXPECT_TRUE(store->SetString("gone", "x"));
    EXPECT_TRUE(store->DeleteKey("gone"));
    EXPECT_TRUE(store->SetString("PlayerProfile", R"({"m_CurrencyAmount":20})"));
  }
  auto store = KeyValueStore::Open(file);
  EXPECT_EQ(store->GetString("PlayerProfile"), R"({"m_CurrencyAmount":20})");
  EXPECT_EQ(store->GetInt("BotsNumberOnLevelCalculationUtility.IsBotsDisabled"), 1);
  EXPECT_FALSE(store->HasKey("gone"));
  EXPECT_TRUE(store->HasKey("PlayerProfile"));
  // Opening, writing, deleting and reopening a healthy store logs nothing at any level.
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(KeyValueStoreTest, MissingKeysAndOtherKindsGiveTheFallback) {
  auto store = KeyValueStore::InMemory();
  EXPECT_EQ(store->GetString("none", "fallback"), "fallback");
  EXPECT_EQ(store->GetInt("none", -4), -4);
  ASSERT_TRUE(store->SetInt("number", 12));
  ASSERT_TRUE(store->SetString("text", "12"));
  // Kinds aren't converted: the integer 12 can't be read as a string, nor the text "12" as an
  // integer, and both give the caller's fallback.
  EXPECT_EQ(store->GetString("number", "f"), "f");
  EXPECT_EQ(store->GetInt("text", 3), 3);
  // A key holding SQL must be treated as plain data. If it were pasted into a statement, the quote
  // would end the literal early; the number read back afterwards shows that the table is still
  // there.
  ASSERT_TRUE(store->SetString("quote'; DROP TABLE entries; --", "still a key"));
  EXPECT_EQ(store->GetString("quote'; DROP TABLE entries; --"), "still a key");
  EXPECT_EQ(store->GetInt("number"), 12);
  // Deleting an absent key counts as success.
  EXPECT_TRUE(store->DeleteKey("never there"));
}

// A writer killed at random moments: each reopen finds a whole value, the last one committed or
// the one it was committing when killed.
TEST_F(KeyValueStoreTest, KilledWriterLeavesTheLastCommittedValue) {
  // Each value can be checked from its own index: 5 gives "5:" and then 4005 times 'f'. Length and
  // letter change with the index, so a mix of two writes can't match, and atoi() reads the index
  // back because it stops at the colon.
  const auto value = [](int i) { return std::to_string(i) + ":" + std::string(4000 + i % 97, char('a' + i % 26)); };
  int start = 0;
  for (int round = 0; round < 4; ++round) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child never leaves this block: it writes until it is killed, or ends through _exit(),
    // which skips the exit handlers and buffered output inherited from the test process.
    if (child == 0) {
      close(pipeFds[0]);
      auto store = KeyValueStore::Open(file);
      for (int i = start + 1;; ++i) {
        if (!store->SetString("value", value(i))) _exit(2);
        // The index is sent only after SetString() succeeded, so the pipe can lag behind the store
        // but never run ahead of it.
        if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(3);
      }
    }
    // The parent has to give up its own write end, or the draining loop below would wait forever
    // instead of reaching end of file once the child is dead.
    close(pipeFds[1]);
    int committed = start;
    // Waits for 20, 35, 50 and then 65 reports, so that the kill lands at a different point in
    // each round.
    for (int reads = 0; reads < 20 + round * 15; ++reads)
      ASSERT_EQ(read(pipeFds[0], &committed, sizeof committed), static_cast<ssize_t>(sizeof committed));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // True only for a death by signal; a child that stopped by itself with code 2 or 3 fails here.
    EXPECT_TRUE(WIFSIGNALED(status));
    // Reports sent before the kill but not read yet are committed too.
    for (int more; read(pipeFds[0], &more, sizeof more) == sizeof more;) committed = more;
    close(pipeFds[0]);

    auto store = KeyValueStore::Open(file);
    const std::string saved = store->GetString("value");
    const int savedIndex = std::atoi(saved.c_str());
    // One more than the last report is allowed, since the kill can fall after a commit but before
    // its report. With 41 reported, 41 and 42 pass, while 40 would be a lost commit.
    EXPECT_TRUE(savedIndex == committed || savedIndex == committed + 1) << savedIndex << " vs " << committed;
    EXPECT_EQ(saved, value(savedIndex));
    // The next child carries on from the value that survived, so indexes keep growing over the
    // rounds.
    start = savedIndex;
  }
  // A store left behind by a killed writer must be recovered, not taken for a damaged one.
  EXPECT_TRUE(MovedAside().empty());
}

TEST_F(KeyValueStoreTest, ReadOnlyStoreReportsFailureAndKeepsTheOldValue) {
  ASSERT_TRUE(KeyValueStore::Open(file)->SetString("PlayerSettings", "old"));
  auto store = KeyValueStore::OpenReadOnly(file);
  EXPECT_FALSE(store->SetString("PlayerSettings", "new"));
  EXPECT_FALSE(store->SetInt("count", 1));
  EXPECT_FALSE(store->DeleteKey("PlayerSettings"));
  EXPECT_EQ(store->GetString("PlayerSettings"), "old");
  // One error for each of the three refused changes; the read that succeeds adds none.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't save the setting \"PlayerSettings\""));
  EXPECT_EQ(KeyValueStore::Open(file)->GetString("PlayerSettings"), "old");
}

TEST_F(KeyValueStoreTest, WriteThatCannotCommitFailsAndTheNextOneTriesAgain) {
  auto store = KeyValueStore::Open(file);
  ASSERT_TRUE(store->SetInt("level", 1));
  // A plain SQLite connection stands in for another program; its exclusive transaction keeps the
  // store from committing until it ends.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_FALSE(store->SetInt("level", 2));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't save the setting \"level\""));
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  EXPECT_EQ(store->GetInt("level"), 1);
  // The same store object writes again once the lock is gone, without being reopened.
  EXPECT_TRUE(store->SetInt("level", 3));
  EXPECT_EQ(KeyValueStore::Open(file)->GetInt("level"), 3);
}

TEST_F(KeyValueStoreTest, UnusableFilesAreMovedAsideAndAFreshStoreIsUsed) {
  // Each case puts a different unusable file at the given path. The lambdas capture nothing, which
  // is what lets them convert to plain function pointers.
  const struct {
    const char* name;
    void (*make)(const fs::path&);
  } cases[] = {
      {"garbage bytes",
       [](const fs::path& f) { std::ofstream(f, std::ios::binary) << std::string(5000, '\x5a') << "not sqlite"; }},
      {"damaged header",
       [](const fs::path& f) {
         KeyValueStore::Open(f)->SetString("k", "v");
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         // Offset 16 is just past SQLite's magic string, so the file still claims to be a database
         // while the header fields that follow, page size first, are nonsense. Opening with both
         // in and out keeps the rest of the file.
         io.seekp(16);
         io.write("\xff\xff\xff\xff\xff\xff\xff\xff", 8);
       }},
      {"another program's database",
       [](const fs::path& f) {
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         // A valid SQLite file whose table has the expected name but other columns, so only a look
         // at the schema can tell that it isn't a store.
         sqlite3_exec(db, "CREATE TABLE entries(id INTEGER)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
      {"cut to half its size",
       [](const fs::path& f) {
         {
           // About 80,000 bytes of values spread over many pages, so cutting the closed file in
           // half loses pages that its header still counts.
           auto store = KeyValueStore::Open(f);
           for (int i = 0; i < 40; ++i) store->SetString(std::to_string(i), std::string(2000, 'v'));
         }
         fs::resize_file(f, fs::file_size(f) / 2);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.make(file);
    // Some cases open a store themselves while making the file; clearing here means the message
    // below must come from the Open() under test.
    log.Clear();
    {
      auto store = KeyValueStore::Open(file);
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "moved it aside"));
      EXPECT_TRUE(store->SetString("fresh", "yes"));
    }
    EXPECT_EQ(KeyValueStore::Open(file)->GetString("fresh"), "yes");
    ASSERT_EQ(MovedAside().size(), 1u);
    // Leaves neither a set-aside file nor a store behind, so the count of one holds for the next
    // case too.
    for (const fs::path& moved : MovedAside()) fs::remove_all(moved);
    fs::remove(file);
  }
}

// Not damage: the file is left where it is, reads say they failed (not "missing"), writes are
// refused, and the same store finds the value again once the file can be used.
TEST_F(KeyValueStoreTest, StoreThatCannotBeUsedNowIsLeftAloneAndTriedAgain) {
  ASSERT_TRUE(KeyValueStore::Open(file)->SetString("PlayerProfile", "saved"));
  const fs::path kept = folder / "kept.db";
  fs::rename(file, kept);
  // A directory at the store's path makes opening fail without any damaged content to set aside.
  fs::create_directory(file);  // unreadable even for root
  log.Clear();
  auto store = KeyValueStore::Open(file);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "tried again on each use"));
  const engine::StoreRead failed = store->ReadString("PlayerProfile");
  EXPECT_TRUE(failed.failed());
  EXPECT_FALSE(failed.error.empty());
  EXPECT_FALSE(store->SetString("PlayerProfile", "new"));
  EXPECT_TRUE(MovedAside().empty());
  fs::remove(file);
  fs::rename(kept, file);
  const engine::StoreRead again = store->ReadString("PlayerProfile");
  EXPECT_TRUE(again.found());
  EXPECT_EQ(again.value, "saved");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "can be used again"));
  // Missing is the answer of a working store that lacks the key, unlike the failed read above.
  EXPECT_EQ(store->ReadString("other").status, engine::StoreRead::Status::Missing);
}

TEST_F(KeyValueStoreTest, ReadWhileAnotherProcessHoldsTheStoreFailsInsteadOfMissing) {
  auto store = KeyValueStore::Open(file);
  ASSERT_TRUE(store->SetString("PlayerProfile", "saved"));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; INSERT INTO entries VALUES('x','y');", nullptr, nullptr, nullptr),
            SQLITE_OK);
  EXPECT_TRUE(store->ReadString("PlayerProfile").failed());
  // A store opened during the lock can't check the file at all, and must not conclude from this
  // that it is damaged.
  EXPECT_TRUE(KeyValueStore::Open(file)->ReadString("PlayerProfile").failed());  // locked through the opening
  EXPECT_TRUE(MovedAside().empty());
  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  EXPECT_EQ(store->ReadString("PlayerProfile").value, "saved");
}

TEST_F(KeyValueStoreTest, FileDeletedWhileOpenIsMadeAgainByTheNextWrite) {
  auto store = KeyValueStore::Open(file);
  ASSERT_TRUE(store->SetString("a", "1"));
  fs::remove(file);
  // On POSIX a deleted file lives on for whoever has it open, so a write through the old handle
  // would succeed and then vanish. Reading "b" through a new Open() proves that a file exists at
  // the path again.
  EXPECT_TRUE(store->SetString("b", "2"));
  EXPECT_EQ(KeyValueStore::Open(file)->GetString("b"), "2");
}

TEST_F(KeyValueStoreTest, BackupsLiveOutsideTheStoreFile) {
  {
    auto store = KeyValueStore::Open(file);
    EXPECT_EQ(store->ReadBackup("PlayerProfile").status, engine::StoreRead::Status::Missing);
    ASSERT_TRUE(store->WriteBackup("PlayerProfile", "first"));
    ASSERT_TRUE(store->WriteBackup("PlayerProfile", "second"));
    // Names that climb out of the folder and empty names are refused, not cleaned up and used.
    EXPECT_FALSE(store->WriteBackup("../escape", "x"));
    EXPECT_FALSE(store->WriteBackup("", "x"));
  }
  std::ofstream(file, std::ios::binary) << "garbage";  // the store is set aside at the next open
  auto store = KeyValueStore::Open(file);
  EXPECT_EQ(MovedAside().size(), 1u);
  EXPECT_EQ(store->ReadBackup("PlayerProfile").value, "second");
  EXPECT_FALSE(fs::exists(folder / "escape"));
  // The in-memory store takes backups as well, with no file behind it.
  auto memory = KeyValueStore::InMemory();
  ASSERT_TRUE(memory->WriteBackup("PlayerSettings", "kept"));
  EXPECT_EQ(memory->ReadBackup("PlayerSettings").value, "kept");
}

TEST_F(KeyValueStoreTest, GarbageMovedAsideIsKeptByteForByte) {
  const std::string garbage = "\x01\x02garbage that is not a store\xff";
  std::ofstream(file, std::ios::binary) << garbage;
  // Opening is enough to move the file, so the returned store isn't needed.
  KeyValueStore::Open(file);
  const auto moved = MovedAside();
  ASSERT_EQ(moved.size(), 1u);
  std::ifstream in(moved[0], std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
}

}  // namespace

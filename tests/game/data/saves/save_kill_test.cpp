// Kill tests: the save loop (save_loop) is killed with SIGKILL at random moments, and its store is
// deleted, made unreadable, read-only, cut, replaced, locked and filled between runs. After each,
// nothing it reported saved may be missing, no store may be set aside as corrupt, and the
// progress must be back once the store can be read again.
//
// RACE_SAVE_KILL_ROUNDS and RACE_SAVE_KILL_CREATE_ROUNDS set the number of kills (CI: 20 and 5;
// scripts/save-kill-test runs the long form). Each test prints one line of figures.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "tests/support/small_disk.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int EnvInt(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::atoi(value) : fallback;
}

struct LoopRun {
  bool loaded = false;
  int loadedCoins = -1;
  std::string source;
  bool readable = false;
  int lastSaved = -1;  // the last "saved" line; -1: none
  int saves = 0;
  bool killed = false;
  int exitCode = -1;
};

// Starts save_loop over `dataDir`. `killAfter` (>= 0): SIGKILL that long after the start, or
// after the load when `afterLoad` counts from there. `whenLoaded` runs once the load is reported,
// before the first save.
LoopRun RunSaveLoop(const fs::path& dataDir, int saves, std::chrono::microseconds killAfter = std::chrono::microseconds(-1),
                bool fromLoad = false, const std::function<void()>& whenLoaded = {}) {
  int out[2];
  int in[2];
  if (pipe(out) != 0 || pipe(in) != 0) return {};
  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(in[0], STDIN_FILENO);
    close(out[0]);
    close(in[1]);
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, STDERR_FILENO);
    setenv("RACE_DATA_DIR", dataDir.c_str(), 1);
    const std::string count = std::to_string(saves);
    execl(SAVE_LOOP_BINARY, "save_loop", count.c_str(), whenLoaded ? "wait" : nullptr, nullptr);
    _exit(127);
  }
  close(out[1]);
  close(in[0]);
  LoopRun run;
  Clock::time_point killAt = killAfter.count() >= 0 && !fromLoad ? start + killAfter : Clock::time_point::max();
  std::string pending;
  auto takeLines = [&] {
    for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
      const std::string line = pending.substr(0, end);
      if (line.rfind("@@loaded ", 0) == 0) {
        char source[16] = {};
        int readable = 0;
        if (std::sscanf(line.c_str(), "@@loaded %d %15s %d", &run.loadedCoins, source, &readable) == 3) {
          run.loaded = true;
          run.source = source;
          run.readable = readable == 1;
        }
        if (killAfter.count() >= 0 && fromLoad) killAt = Clock::now() + killAfter;
        if (whenLoaded) {
          whenLoaded();
          if (write(in[1], "\n", 1) != 1) {
          }
        }
      } else if (line.rfind("@@saved ", 0) == 0) {
        run.lastSaved = std::atoi(line.c_str() + 8);
        ++run.saves;
      }
    }
  };
  char buffer[4096];
  for (;;) {
    if (!run.killed && Clock::now() >= killAt) {
      kill(child, SIGKILL);
      run.killed = true;
    }
    int timeout = 50;
    if (!run.killed && killAt != Clock::time_point::max())
      timeout = static_cast<int>(std::max<int64_t>(
          0, std::chrono::duration_cast<std::chrono::milliseconds>(killAt - Clock::now()).count()));
    pollfd poller{out[0], POLLIN, 0};
    if (poll(&poller, 1, timeout) <= 0) continue;
    const ssize_t got = read(out[0], buffer, sizeof buffer);
    if (got <= 0) break;  // the child ended; every line it wrote has been read
    pending.append(buffer, static_cast<size_t>(got));
    takeLines();
  }
  close(out[0]);
  close(in[1]);
  int status = 0;
  waitpid(child, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

int CorruptFiles(const fs::path& dataDir) {
  int count = 0;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(dataDir, error))
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) ++count;
  return count;
}

class SaveKillTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "save-kill-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dataDir = pattern;
    const unsigned seed = std::random_device{}();
    random.seed(seed);
    RecordProperty("seed", std::to_string(seed));
    std::printf("seed %u\n", seed);
  }
  void TearDown() override { fs::remove_all(dataDir); }

  // A run that must find at least everything reported saved so far, then saves `saves` more.
  LoopRun Check(const char* step, int saves, const fs::path& folder) {
    LoopRun run = RunSaveLoop(folder, saves);
    EXPECT_TRUE(run.loaded) << step;
    EXPECT_GE(run.loadedCoins, best) << step << ": a value reported saved was lost";
    if (run.lastSaved > best) best = run.lastSaved;
    return run;
  }

  fs::path dataDir;
  std::mt19937 random;
  int best = 0;  // the highest value any run reported saved
};

TEST_F(SaveKillTest, KilledWhileSavingLosesNothingReportedSaved) {
  const int rounds = EnvInt("RACE_SAVE_KILL_ROUNDS", 20);
  int lost = 0;
  int failedLoads = 0;
  int reported = 0;
  int known = 0;  // what the previous run loaded or reported saved, whichever is more
  for (int round = 0; round <= rounds; ++round) {
    const bool last = round == rounds;  // only loads, to check the last kill
    const LoopRun run = RunSaveLoop(
        dataDir, last ? 0 : -1,
        std::chrono::microseconds(last ? -1 : std::uniform_int_distribution<int>(0, 150000)(random)), true);
    ASSERT_TRUE(run.loaded) << "round " << round;
    if (run.loadedCoins < known) ++lost;
    if (!run.readable || (known > 0 && run.source != "Store")) ++failedLoads;
    // At most the one save that was being committed when the kill came.
    EXPECT_LE(run.loadedCoins, known + 1) << "round " << round;
    known = std::max(run.loadedCoins, run.lastSaved);
    reported += run.saves;
  }
  const int corrupt = CorruptFiles(dataDir);
  std::printf("kills while saving: %d, saves reported: %d, lost: %d, corruptions: %d, failed loads: %d\n", rounds,
              reported, lost, corrupt, failedLoads);
  EXPECT_GT(reported, 0);
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(corrupt, 0);
  EXPECT_EQ(failedLoads, 0);
}

TEST_F(SaveKillTest, KilledWhileTheStoreIsCreatedLeavesAStoreThatLoads) {
  const int rounds = EnvInt("RACE_SAVE_KILL_CREATE_ROUNDS", 5);
  int lost = 0;
  int failedLoads = 0;
  int corrupt = 0;
  for (int round = 0; round < rounds; ++round) {
    fs::remove_all(dataDir);
    const LoopRun killed =
        RunSaveLoop(dataDir, 1, std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
    const LoopRun after = RunSaveLoop(dataDir, 0);
    if (!after.loaded || !after.readable) ++failedLoads;
    if (after.loadedCoins < killed.lastSaved) ++lost;
    corrupt += CorruptFiles(dataDir);
  }
  std::printf("kills while the store is created: %d, lost: %d, corruptions: %d, failed loads: %d\n", rounds, lost,
              corrupt, failedLoads);
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(corrupt, 0);
  EXPECT_EQ(failedLoads, 0);
}

// Each fault between runs; each run must find everything reported saved before it, and once the
// fault is gone the progress is back and saves go on.
TEST_F(SaveKillTest, StoreFaultsLoseNothingAndTheProgressComesBack) {
  const fs::path store = dataDir / "settings.db";
  Check("first run", 3, dataDir);
  ASSERT_EQ(best, 3);

  fs::remove(store);
  Check("store deleted", 2, dataDir);

  {  // unreadable: a folder in its place (this stops root too), then the file again
    fs::rename(store, dataDir / "kept.db");
    fs::create_directory(store);
    const LoopRun run = Check("store unreadable", 2, dataDir);
    EXPECT_FALSE(run.readable);
    EXPECT_EQ(run.saves, 0);
    fs::remove(store);
    fs::rename(dataDir / "kept.db", store);
    EXPECT_EQ(Check("store readable again", 1, dataDir).saves, 1);
  }
  if (geteuid() != 0) {  // mode 000 stops only other users
    fs::permissions(store, fs::perms::none);
    EXPECT_FALSE(Check("store mode 000", 2, dataDir).readable);
    fs::permissions(store, fs::perms::owner_read | fs::perms::owner_write);
    Check("store mode 600 again", 1, dataDir);
  } else {
    std::printf("mode 000 not tried: root reads such files anyway (the folder in the store's place stands in)\n");
  }

  {  // cut to half its size, then garbage: set aside, the backup comes back
    fs::resize_file(store, fs::file_size(store) / 2);
    Check("store cut to half", 1, dataDir);
    std::ofstream(store, std::ios::binary | std::ios::trunc) << std::string(3000, '\x5a');
    const LoopRun run = Check("store replaced by garbage", 1, dataDir);
    EXPECT_EQ(run.source, "Backup");
    EXPECT_EQ(CorruptFiles(dataDir), 2);
  }

  {  // locked by another process through the start-up, released before the first save
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; INSERT INTO entries VALUES('lock','held');", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    const LoopRun run = RunSaveLoop(dataDir, 3, std::chrono::microseconds(-1), false, [&] {
      sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(other);
    });
    EXPECT_FALSE(run.readable);
    EXPECT_GE(run.loadedCoins, best);
    // The coin's own save inside the first addition takes the stored progress back instead of
    // writing; the loop's saves after it are committed.
    EXPECT_EQ(run.saves, 3);
    EXPECT_EQ(run.lastSaved, best + 2);
    best = std::max(best, run.lastSaved);
    Check("after the lock", 1, dataDir);
  }

  test::SmallDisk disk(256);
  if (!disk.mounted()) {
    std::printf("read-only and full disk not tried: %s\n", disk.reason().c_str());
    return;
  }
  const fs::path small = disk.folder() / "data";
  {  // full disk before the store exists: nothing saved yet, nothing saved while full
    fs::create_directories(small);
    disk.Fill();
    const LoopRun run = RunSaveLoop(small, 2);
    EXPECT_EQ(run.loadedCoins, 0);
    EXPECT_EQ(run.saves, 0);
    disk.Free();
    const LoopRun freed = RunSaveLoop(small, 2);
    EXPECT_EQ(freed.loadedCoins, 0);
    EXPECT_EQ(freed.lastSaved, 2);
    EXPECT_EQ(RunSaveLoop(small, 0).loadedCoins, 2);
  }
  {  // full disk with the store: the progress of the data folder moved onto the small disk
    fs::remove_all(small);
    fs::copy(dataDir, small, fs::copy_options::recursive);
    fs::remove(small / "kept.db");
    Check("moved to the small disk", 1, small);
    disk.Fill();
    const LoopRun run = Check("full disk", 3, small);
    EXPECT_TRUE(run.readable);
    disk.Free();
    Check("disk freed again", 1, small);
  }
  {  // read-only disk
    if (mount(nullptr, disk.folder().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
      std::printf("read-only not tried: the small disk can't be made read-only\n");
      return;
    }
    const LoopRun run = Check("read-only disk", 2, small);
    EXPECT_EQ(run.saves, 0);
    ASSERT_EQ(mount(nullptr, disk.folder().c_str(), nullptr, MS_REMOUNT, nullptr), 0);
    EXPECT_EQ(Check("writable again", 1, small).saves, 1);
  }
  EXPECT_EQ(CorruptFiles(small), 2);  // the two set aside above, copied along; no new ones
  std::printf("store faults: every run found all %d saved coins\n", best);
}

}  // namespace

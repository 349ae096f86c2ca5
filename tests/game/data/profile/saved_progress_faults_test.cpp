// The saved profile against a settings store that fails: nothing reported saved is ever lost.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/serialize/record.h"
#include "engine/storage/key_value_store.h"
#include "framework/utils/static_instances.h"
#include "game/data/profile/player_profile.h"
#include "game/data/the.h"
#include "tests/game/data/game_data_test.h"

namespace {

namespace fs = std::filesystem;
using game::PlayerProfile;
using game::SavedRecordLoad;
using Source = game::SavedRecordLoad::Source;

class SavedProgressFaultsTest : public test::GameDataTest {
 protected:
  // The base constructor has already set an in-memory store; this one replaces it with a store on
  // disk that can be damaged, locked or moved.
  SavedProgressFaultsTest() {
    std::string pattern = (fs::temp_directory_path() / "saved-progress-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X characters, so it needs a buffer of its own
    // that can be changed.
    folder = mkdtemp(pattern.data());
    file = folder / "settings.db";
    engine::KeyValueStore::SetShared(engine::KeyValueStore::Open(file));
  }
  ~SavedProgressFaultsTest() override {
    // The store is let go before its folder is deleted under it.
    engine::KeyValueStore::SetShared(nullptr);
    fs::remove_all(folder);
  }

  // A new start of the game: statics forgotten, the store opened again.
  SavedRecordLoad Restart() {
    // Statics go first, or Load() would keep the old profile. The old store is then dropped before
    // the same file is opened again, so that the new one sees just what reached the disk.
    framework::StaticInstances::ResetForTests();
    engine::KeyValueStore::SetShared(nullptr);
    engine::KeyValueStore::SetShared(engine::KeyValueStore::Open(file));
    return PlayerProfile::Load();
  }
  PlayerProfile& Profile() { return *game::The::PlayerProfile(); }
  // Looks at the file through a separate read-only connection, so it reports what was really
  // written and not what the profile or the store holds in memory. With no row the answer is 0,
  // the balance of a new profile.
  int StoredCoins() {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = 'PlayerProfile'", -1, &statement, nullptr);
    PlayerProfile stored;
    if (sqlite3_step(statement) == SQLITE_ROW)
      engine::FromJson(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), stored);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return stored.CurrencyAmount();
  }
  // Adds to the balance that is there, which is 0 in a fresh folder. A failed ASSERT here leaves
  // this helper but does not stop the test that called it.
  void SaveCoins(int coins) {
    PlayerProfile::Load();
    ASSERT_TRUE(Profile().AddCurrency(coins, game::ECurrencyIncomeSource::Chest));
    ASSERT_TRUE(Profile().Save());
  }

  fs::path folder;
  fs::path file;
};

// A store that cannot be read is an error, not "no save": the game plays on in memory, warns
// once, writes nothing over the stored progress, and takes it back once the store reads again.
TEST_F(SavedProgressFaultsTest, StoreThatCannotBeReadNeverLosesTheStoredProgress) {
  SaveCoins(75);
  const fs::path kept = folder / "kept.db";
  fs::rename(file, kept);
  fs::create_directory(file);  // unreadable, even for root
  // With the backup gone there is nothing to fall back on, which is why the load reports a new
  // profile. With a backup present, as in the locked-store test, the source would be that backup.
  fs::remove_all(file.string() + ".backup");
  log.Clear();
  const SavedRecordLoad load = Restart();
  EXPECT_FALSE(load.storeReadable);
  EXPECT_EQ(load.source, Source::New);
  EXPECT_EQ(Profile().CurrencyAmount(), 0);
  EXPECT_TRUE(Profile().AddCurrency(5, game::ECurrencyIncomeSource::Chest));  // played on in memory
  EXPECT_FALSE(Profile().Save());
  // The failed load and the failed saves share one warning; the log was cleared just before the
  // restart.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "PlayerProfile could not be read"));
  fs::remove(file);
  fs::rename(kept, file);
  EXPECT_EQ(StoredCoins(), 75);
  // The first save after the store recovers returns false because it reads instead of writing: the
  // stored 75 replaces the 5 earned in memory. The next change then counts from there, giving 76.
  EXPECT_FALSE(Profile().Save());  // the store reads again: its progress comes back
  EXPECT_EQ(Profile().CurrencyAmount(), 75);
  EXPECT_TRUE(Profile().AddCurrency(1, game::ECurrencyIncomeSource::Chest));
  EXPECT_TRUE(Profile().Save());
  EXPECT_EQ(StoredCoins(), 76);
  // A file by this name would mean the store had been set aside as damaged, when it merely could
  // not be read for a while.
  for (const auto& entry : fs::directory_iterator(folder))
    EXPECT_FALSE(entry.path().filename().string().starts_with("settings.db.corrupt-")) << entry.path();
}

TEST_F(SavedProgressFaultsTest, StoreLockedThroughStartUpPlaysFromTheBackupAndSavesNothingOverIt) {
  SaveCoins(40);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // The exclusive transaction stays open across the restart, so the store exists but cannot be
  // read. Its row is dropped by the ROLLBACK below.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; INSERT INTO entries VALUES('x','y');", nullptr, nullptr, nullptr),
            SQLITE_OK);
  const SavedRecordLoad load = Restart();
  EXPECT_FALSE(load.storeReadable);
  EXPECT_EQ(load.source, Source::Backup);
  EXPECT_EQ(Profile().CurrencyAmount(), 40);
  // True here says that the balance in memory changed, not that it was stored; the save on the
  // next line fails.
  EXPECT_TRUE(Profile().SpendCurrency(40, game::ECurrencyOutcomeSource::StorePurchase));
  EXPECT_FALSE(Profile().Save());
  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  EXPECT_EQ(StoredCoins(), 40);
  EXPECT_FALSE(Profile().Save());
  // The spend made while locked is undone: the save above took back the stored 40, and from then
  // on saving works again.
  EXPECT_EQ(Profile().CurrencyAmount(), 40);
  EXPECT_TRUE(Profile().Save());
}

// A damaged store is set aside; the last good text kept beside it comes back before a new profile.
TEST_F(SavedProgressFaultsTest, DamagedStoreIsSetAsideAndTheBackupComesBack) {
  SaveCoins(30);
  const struct {
    const char* name;
    void (*damage)(const fs::path&);
  } cases[] = {
      {"garbage", [](const fs::path& f) { std::ofstream(f, std::ios::binary | std::ios::trunc) << "garbage bytes"; }},
      {"deleted", [](const fs::path& f) { fs::remove(f); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The store must be closed before its file is changed.
    engine::KeyValueStore::SetShared(nullptr);
    c.damage(file);
    const SavedRecordLoad load = Restart();
    EXPECT_TRUE(load.storeReadable);
    EXPECT_EQ(load.source, Source::Backup);
    EXPECT_EQ(Profile().CurrencyAmount(), 30);
    // Writes a good store again, which the next case starts from.
    EXPECT_TRUE(Profile().Save());
    EXPECT_EQ(StoredCoins(), 30);
  }
}

TEST_F(SavedProgressFaultsTest, UnreadableTextsUseTheBackupAndEachIsKeptWithoutOverwritingTheFirst) {
  SaveCoins(20);
  // Writing the key directly leaves the backup of 20 coins untouched, so each restart below can
  // still use it.
  store().SetString("PlayerProfile", "{broken A");
  SavedRecordLoad load = Restart();
  EXPECT_EQ(load.source, Source::Backup);
  EXPECT_NE(load.error, "");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PlayerProfile load error: "));
  EXPECT_EQ(Profile().CurrencyAmount(), 20);
  store().SetString("PlayerProfile", "{broken B");
  load = Restart();
  EXPECT_EQ(Profile().CurrencyAmount(), 20);
  // This text is already kept under the first key, so the restart adds no third copy.
  store().SetString("PlayerProfile", "{broken A");
  Restart();
  EXPECT_EQ(store().GetString("PlayerProfile.unreadable"), "{broken A");
  EXPECT_EQ(store().GetString("PlayerProfile.unreadable-2"), "{broken B");
  EXPECT_FALSE(store().HasKey("PlayerProfile.unreadable-3"));
}

// The store is swapped under a live profile. The balance goes to 11 in memory, but the save must
// report false while the file keeps 10.
TEST_F(SavedProgressFaultsTest, FailedSaveIsReportedAsFailed) {
  SaveCoins(10);
  engine::KeyValueStore::SetShared(engine::KeyValueStore::OpenReadOnly(file));
  EXPECT_TRUE(Profile().AddCurrency(1, game::ECurrencyIncomeSource::Chest));
  EXPECT_FALSE(Profile().Save());
  EXPECT_EQ(StoredCoins(), 10);
}

// One bad element, a whole-number float or a float past its range costs nothing else.
TEST_F(SavedProgressFaultsTest, DamagedFieldsKeepEverythingThatReads) {
  store().SetString("PlayerProfile",
                    R"({"carDatas":{"selectedId":2,"receivedIDs":[1,2,"x"],"viewedIDs":[1,2]},)"
                    R"("carTireDatas":{"selectedId":3,"receivedIDs":[3],"viewedIDs":[]},)"
                    R"("carSkinDatas":{"selectedId":9,"receivedIDs":[1,4]},)"
                    R"("unlockProgress":{"currentProgress":1e39},"m_CurrencyAmount":150.0,)"
                    R"("m_PremiumCurrencyAmount":2.5})");
  Restart();
  PlayerProfile& profile = Profile();
  EXPECT_EQ(profile.CarDatas().ReceivedIDs(), (std::vector<int>{1, 2}));
  // Selection and ownership are made to agree. Skin 9 is selected but not received, so the
  // selection falls back to 1; tire 3 is received and stays selected. Item 1 is added where it is
  // missing and counts as viewed.
  EXPECT_EQ(profile.SelectedCarID(), 2);
  EXPECT_EQ(profile.CarTireDatas().ReceivedIDs(), (std::vector<int>{1, 3}));
  EXPECT_EQ(profile.CarTireDatas().SelectedId(), 3);
  EXPECT_TRUE(profile.CarTireDatas().IsViewed(1));
  EXPECT_EQ(profile.CarSkinDatas().SelectedId(), 1);
  // 150.0 is a whole number and reads as 150, while 2.5 has no int value and gives the default 0.
  // 1e39 lies past the largest float, about 3.4e38, so the progress is 0 instead of infinity,
  // which JSON cannot express.
  EXPECT_EQ(profile.CurrencyAmount(), 150);
  EXPECT_EQ(profile.PremiumCurrencyAmount(), 0);
  EXPECT_EQ(profile.UnlockProgress().CurrentProgress(), 0.0f);
  ASSERT_TRUE(profile.Save());
  const std::string saved = store().GetString("PlayerProfile");
  EXPECT_EQ(saved.find("null"), std::string::npos) << saved;
  EXPECT_NE(saved.find(R"("receivedIDs":[1,2])"), std::string::npos) << saved;
}

}  // namespace

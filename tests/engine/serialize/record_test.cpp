/*
 * Checks that records turn into exact JSON text and read back from it. A record names its fields
 * in a visit template that hands each key and member to a visitor; ToJson writes them in that
 * order, and FromJson fills a record that already holds its defaults, so a field that is missing
 * or has the wrong type keeps its value. Trouble with single fields goes to the log, which
 * LogCapture collects for the tests, while an empty or malformed text shows in the returned
 * result. The profile records pin a realistic layout; Sample then covers the field types and the
 * rules for lenient reading.
 */
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/serialize/record.h"

namespace {

using engine::FromJson;
using engine::JsonStatus;
using engine::ToJson;

// Shaped like the saved player profile: nested records, lists of records, enums, misspelt names.
enum class ItemType { Car = 0, Tire = 1, Skin = 2, Neon = 3 };

struct UnlockedItems {
  int selectedId = 1;
  std::vector<int> receivedIDs{1};
  std::vector<int> viewedIDs{1};
  // The strings are the JSON keys and the order of the calls is the order in the text, so renaming
  // or moving a call breaks the match with kNewProfile.
  template <class V>
  void visit(V& v) {
    v("selectedId", selectedId);
    v("receivedIDs", receivedIDs);
    v("viewedIDs", viewedIDs);
  }
};

// Built from plain braces further down, so member order matters: {5, 12} means m_ItemID 5 and
// unlockPriorityOverride 12.
struct PriorityOverride {
  int m_ItemID = 0;
  int unlockPriorityOverride = 0;
  template <class V>
  void visit(V& v) {
    v("m_ItemID", m_ItemID);
    v("unlockPriorityOverride", unlockPriorityOverride);
  }
};

struct TypeOverrides {
  ItemType m_UnlockableItemType = ItemType::Car;
  std::vector<PriorityOverride> itemUnlockPriorityOverrides;
  template <class V>
  void visit(V& v) {
    v("m_UnlockableItemType", m_UnlockableItemType);
    v("itemUnlockPriorityOverrides", itemUnlockPriorityOverrides);
  }
};

// The wrapper adds a level to the JSON: the list sits under its own key inside an object and is
// not the field's value itself.
struct Overrides {
  std::vector<TypeOverrides> unlockPriorityOverridesData;
  template <class V>
  void visit(V& v) {
    v("unlockPriorityOverridesData", unlockPriorityOverridesData);
  }
};

// Member order is relied on by the round-trip test: {3, 1, 2, 0, 4} gives carId 3, carTier 1,
// weightLevel 2, maxSpeedLevel 0 and accelerationLevel 4.
struct UpgradeState {
  int carId = 0, carTier = 0, weightLevel = 0, maxSpeedLevel = 0, accelerationLevel = 0;
  template <class V>
  void visit(V& v) {
    v("carId", carId);
    v("carTier", carTier);
    v("weightLevel", weightLevel);
    v("maxSpeedLevel", maxSpeedLevel);
    v("accelerationLevel", accelerationLevel);
  }
};

struct Upgrades {
  std::vector<UpgradeState> carUpgradeStates;
  template <class V>
  void visit(V& v) {
    v("carUpgradeStates", carUpgradeStates);
  }
};

struct Progress {
  float currentProgress = 0.0f;
  template <class V>
  void visit(V& v) {
    v("currentProgress", currentProgress);
  }
};

struct Chest {
  bool OpenedBefore = false;
  int SinceLastOpenCounter = 0;
  template <class V>
  void visit(V& v) {
    v("OpenedBefore", OpenedBefore);
    v("SinceLastOpenCounter", SinceLastOpenCounter);
  }
};

struct Boss {
  bool IsBossLevel = false;
  int CupsAmount = 0, TotalBossPassedCount = 0, CurrentBossIndex = 0, CurrentAttemptCount = 0;
  template <class V>
  void visit(V& v) {
    v("IsBossLevel", IsBossLevel);
    v("CupsAmount", CupsAmount);
    v("TotalBossPassedCount", TotalBossPassedCount);
    v("CurrentBossIndex", CurrentBossIndex);
    v("CurrentAttemptCount", CurrentAttemptCount);
  }
};

struct Pass {
  int CurrentExperience = 0;
  // Empty lists are still written, as [], so a new profile carries both keys.
  std::vector<int> ClaimedFreeStages, ClaimedPremiumStages;
  template <class V>
  void visit(V& v) {
    v("CurrentExperience", CurrentExperience);
    v("ClaimedFreeStages", ClaimedFreeStages);
    v("ClaimedPremiumStages", ClaimedPremiumStages);
  }
};

// Enums are saved as numbers, as m_UnlockableItemType in kNewProfile shows, so renumbering a value
// would change what already saved text means.
enum class Tutorial { SwipeToMove = 0 };

struct Profile {
  UnlockedItems carDatas, carTireDatas, carSkinDatas, carNeonDatas;
  Overrides unlockableItemsUnlockPriorityOverridesData;
  Upgrades carUpgradeData;
  Progress unlockProgress;
  Chest unlockChest;
  Boss bossData;
  Pass battlePassData;
  int m_CurrentLevelIndex = 0, m_PlayedLevelsCount = 0, m_CurrencyAmount = 0, m_PremiumCurrencyAmount = 0;
  std::vector<Tutorial> completedTutorials;
  int savedDataVersion = 300;

  // Adds one entry for each item type in enum order, so index 2 is Skin. Reading a list replaces
  // these entries and does not append to them: otherwise a profile read back would hold eight and
  // its text would no longer match.
  Profile() {
    for (ItemType type : {ItemType::Car, ItemType::Tire, ItemType::Skin, ItemType::Neon})
      unlockableItemsUnlockPriorityOverridesData.unlockPriorityOverridesData.push_back({type, {}});
  }
  template <class V>
  void visit(V& v) {
    v("carDatas", carDatas);
    v("carTireDatas", carTireDatas);
    v("carSkinDatas", carSkinDatas);
    v("carNeonDatas", carNeonDatas);
    v("unlockableItemsUnlockPriorityOverridesData", unlockableItemsUnlockPriorityOverridesData);
    v("carUpgradeData", carUpgradeData);
    v("unlockProgress", unlockProgress);
    v("unlockChest", unlockChest);
    v("bossData", bossData);
    v("battlePassData", battlePassData);
    v("m_CurrentLevelIndex", m_CurrentLevelIndex);
    v("m_PlayedLevelsCount", m_PlayedLevelsCount);
    v("m_CurrencyAmount", m_CurrencyAmount);
    v("m_PremiumCurrencyAmount", m_PremiumCurrencyAmount);
    v("completedTutorials", completedTutorials);
    v("savedDataVersion", savedDataVersion);
  }
};

// Adjacent literals join with nothing between them, so the text has no line breaks or spaces. The
// float currentProgress is written 0.0 while the integers are a bare 0.
constexpr const char* kNewProfile =
    R"({"carDatas":{"selectedId":1,"receivedIDs":[1],"viewedIDs":[1]},)"
    R"("carTireDatas":{"selectedId":1,"receivedIDs":[1],"viewedIDs":[1]},)"
    R"("carSkinDatas":{"selectedId":1,"receivedIDs":[1],"viewedIDs":[1]},)"
    R"("carNeonDatas":{"selectedId":1,"receivedIDs":[1],"viewedIDs":[1]},)"
    R"("unlockableItemsUnlockPriorityOverridesData":{"unlockPriorityOverridesData":[)"
    R"({"m_UnlockableItemType":0,"itemUnlockPriorityOverrides":[]},)"
    R"({"m_UnlockableItemType":1,"itemUnlockPriorityOverrides":[]},)"
    R"({"m_UnlockableItemType":2,"itemUnlockPriorityOverrides":[]},)"
    R"({"m_UnlockableItemType":3,"itemUnlockPriorityOverrides":[]}]},)"
    R"("carUpgradeData":{"carUpgradeStates":[]},"unlockProgress":{"currentProgress":0.0},)"
    R"("unlockChest":{"OpenedBefore":false,"SinceLastOpenCounter":0},)"
    R"("bossData":{"IsBossLevel":false,"CupsAmount":0,"TotalBossPassedCount":0,"CurrentBossIndex":0,"CurrentAttemptCount":0},)"
    R"("battlePassData":{"CurrentExperience":0,"ClaimedFreeStages":[],"ClaimedPremiumStages":[]},)"
    R"("m_CurrentLevelIndex":0,"m_PlayedLevelsCount":0,"m_CurrencyAmount":0,"m_PremiumCurrencyAmount":0,)"
    R"("completedTutorials":[],"savedDataVersion":300})";

// Compares text, not parsed values, so a change in key order, spacing or number spelling fails as
// well.
TEST(RecordTest, NewProfileComesOutByteForByte) { EXPECT_EQ(ToJson(Profile{}), kNewProfile); }

TEST(RecordTest, ChangedProfileRoundTrips) {
  Profile profile;
  profile.carDatas.receivedIDs = {1, 4, 7};
  profile.carDatas.selectedId = 7;
  profile.unlockableItemsUnlockPriorityOverridesData.unlockPriorityOverridesData[2].itemUnlockPriorityOverrides = {
      {5, 12}};
  profile.carUpgradeData.carUpgradeStates = {{3, 1, 2, 0, 4}};
  profile.unlockProgress.currentProgress = 0.35f;
  profile.unlockChest = {true, 5};
  profile.battlePassData.ClaimedFreeStages = {0, 1};
  // The largest 32-bit int, which must survive without passing through a float.
  profile.m_CurrencyAmount = 2147483647;
  profile.completedTutorials = {Tutorial::SwipeToMove};
  const std::string text = ToJson(profile);

  Profile back;
  engine::LogCapture log;
  ASSERT_TRUE(FromJson(text, back));
  // Equal texts cover each visited field at once, but would also result if a value were lost in
  // the same way on both sides; the direct checks below rule that out for a few members.
  EXPECT_EQ(ToJson(back), text);
  EXPECT_EQ(back.carDatas.receivedIDs, (std::vector<int>{1, 4, 7}));
  EXPECT_EQ(back.unlockableItemsUnlockPriorityOverridesData.unlockPriorityOverridesData[2]
                .itemUnlockPriorityOverrides[0].unlockPriorityOverride,
            12);
  EXPECT_EQ(back.unlockProgress.currentProgress, 0.35f);
  EXPECT_EQ(back.m_CurrencyAmount, 2147483647);
  // A text that ToJson wrote must read back without a single complaint.
  EXPECT_TRUE(log.lines().empty());
}

// Every codec the layer has, for the field table below.
struct Sample {
  // Defaults such as 7, 260.0 and 5 are not zero, so a test can tell a field that kept its default
  // from one that was cleared. The tables below spell these values out and must change with them.
  int count = 7;
  float speed = 260.0f;
  bool flag = true;
  std::string path = "Sounds/Engine";
  ItemType type = ItemType::Skin;
  std::vector<int> list{1, 2};
  Chest nested{true, 3};
  engine::Vector3 offset{1.0f, 2.0f, 3.0f};
  engine::Color tint{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Quaternion turn;
  // This default has two keys. A curve is read as a unit: when its keys are not a list, the error
  // names 'curve' and the whole default stays, so length() is still 2.
  engine::AnimationCurve curve = engine::AnimationCurve::LinearZeroToOne();
  // Written as a number, not as a character. Reading accepts 255 but refuses 256, which a plain
  // cast would wrap to 0.
  uint8_t small = 5;
  template <class V>
  void visit(V& v) {
    v("count", count);
    v("speed", speed);
    v("flag", flag);
    v("path", path);
    v("type", type);
    v("list", list);
    v("nested", nested);
    v("offset", offset);
    v("tint", tint);
    v("turn", turn);
    v("curve", curve);
    v("small", small);
  }
};

TEST(RecordTest, EveryCodecRoundTrips) {
  Sample sample;
  sample.count = -3;
  sample.speed = 0.1f;
  sample.flag = false;
  sample.path = "VFX/Boom";
  sample.type = ItemType::Neon;
  // The record read into starts with {1, 2}, so this also shows that [] empties a list and does
  // not leave its default in place.
  sample.list = {};
  sample.nested = {false, 9};
  sample.offset = {0.5f, -1.0f, 1e-7f};
  sample.tint = {0.25f, 0.5f, 0.75f, 0.0f};
  sample.turn = {0.0f, 0.70710677f, 0.0f, 0.70710677f};
  sample.curve = engine::AnimationCurve::EaseInOut(0.0f, 1.0f, 2.0f, 3.0f);
  sample.small = 255;
  const std::string text = ToJson(sample);
  // Vectors, colours and quaternions are objects with one key per component, and the curve's wrap
  // modes are numbers like other enums.
  EXPECT_EQ(text,
            R"({"count":-3,"speed":0.1,"flag":false,"path":"VFX/Boom","type":3,"list":[],)"
            R"("nested":{"OpenedBefore":false,"SinceLastOpenCounter":9},"offset":{"x":0.5,"y":-1.0,"z":1e-07},)"
            R"("tint":{"r":0.25,"g":0.5,"b":0.75,"a":0.0},"turn":{"x":0.0,"y":0.70710677,"z":0.0,"w":0.70710677},)"
            R"("curve":{"keys":[{"time":0.0,"value":1.0,"inTangent":0.0,"outTangent":0.0},)"
            R"({"time":2.0,"value":3.0,"inTangent":0.0,"outTangent":0.0}],"preWrapMode":0,"postWrapMode":0},)"
            R"("small":255})");
  Sample back;
  ASSERT_TRUE(FromJson(text, back));
  EXPECT_EQ(ToJson(back), text);
  EXPECT_EQ(back.curve, sample.curve);
}

// Reads `text` into a new Sample, checks it, and gives the lines it logged (all errors). Nothing
// read may come out as null.
std::vector<std::string> ReadSample(const char* text, void (*check)(const Sample&)) {
  // Has to exist before FromJson runs, or the lines it logs would not be collected.
  engine::LogCapture log;
  Sample sample;
  // The read succeeds even when single fields are refused. The last argument is the name that
  // starts each logged line.
  EXPECT_TRUE(FromJson(text, sample, "Parameters/Sample"));
  check(sample);
  // FloatToText writes NaN and infinity as null, so finding that word would mean a non-finite
  // float had got into the record.
  EXPECT_EQ(ToJson(sample).find("null"), std::string::npos);
  std::vector<std::string> lines;
  for (const auto& line : log.lines()) {
    EXPECT_EQ(line.level, engine::LogLevel::Error);
    lines.push_back(line.text);
  }
  return lines;
}

// One bad field does not stop the others: {"count":"4","speed":5} leaves count at 7 and still sets
// speed to 5. Types are not converted, so the string "4" is no number, and 1.5 or 4294967296 does
// not fit an int. An enum takes any number that fits, so 42 is kept without a log line. Unknown
// keys are skipped silently.
TEST(RecordTest, MissingExtraAndWrongTypedFieldsKeepDefaultsAndLogOneLineEach) {
  const struct {
    const char* text;
    const char* field;  // the one field named in the log, or null when nothing is logged
    // A plain function pointer: the lambdas in the table convert to it only because they capture
    // nothing.
    void (*check)(const Sample&);
  } cases[] = {
      {R"({})", nullptr, [](const Sample& s) { EXPECT_EQ(ToJson(s), ToJson(Sample{})); }},
      {R"({"count":4,"unknown":[1,{"x":2}],"m_Extra":true})", nullptr, [](const Sample& s) { EXPECT_EQ(s.count, 4); }},
      // Fields in another order than the record's, among unknown ones: each is still found once.
      {R"({"small":9,"x":0,"offset":{"z":6,"x":4},"path":"P","speed":5,"flag":false,"count":4})", nullptr,
       [](const Sample& s) {
         EXPECT_EQ(s.small, 9);
         // Only x and z are in the text, so y keeps the 2.0 of the default offset.
         EXPECT_EQ(s.offset, (engine::Vector3{4.0f, 2.0f, 6.0f}));
         EXPECT_EQ(s.path, "P");
         EXPECT_EQ(s.speed, 5.0f);
         EXPECT_FALSE(s.flag);
         EXPECT_EQ(s.count, 4);
       }},
      {R"({"flag":1,"count":4})", "flag",
       [](const Sample& s) {
         // The default is true too, so it is the expected log line that shows 1 was refused and
         // not converted.
         EXPECT_TRUE(s.flag);
         EXPECT_EQ(s.count, 4);
       }},
      {R"({"count":"4","speed":5})", "count",
       [](const Sample& s) {
         EXPECT_EQ(s.count, 7);
         EXPECT_EQ(s.speed, 5.0f);
       }},
      {R"({"count":1.5})", "count", [](const Sample& s) { EXPECT_EQ(s.count, 7); }},
      {R"({"count":4294967296})", "count", [](const Sample& s) { EXPECT_EQ(s.count, 7); }},
      {R"({"small":256})", "small", [](const Sample& s) { EXPECT_EQ(s.small, 5); }},
      {R"({"speed":"fast"})", "speed", [](const Sample& s) { EXPECT_EQ(s.speed, 260.0f); }},
      {R"({"flag":1})", "flag", [](const Sample& s) { EXPECT_TRUE(s.flag); }},
      {R"({"path":null})", "path", [](const Sample& s) { EXPECT_EQ(s.path, "Sounds/Engine"); }},
      {R"({"type":"Neon"})", "type", [](const Sample& s) { EXPECT_EQ(s.type, ItemType::Skin); }},
      {R"({"type":42})", nullptr, [](const Sample& s) { EXPECT_EQ(static_cast<int>(s.type), 42); }},
      {R"({"list":{"a":1}})", "list", [](const Sample& s) { EXPECT_EQ(s.list, (std::vector<int>{1, 2})); }},
      {R"({"nested":5})", "nested", [](const Sample& s) { EXPECT_EQ(s.nested.SinceLastOpenCounter, 3); }},
      {R"({"nested":{"OpenedBefore":"yes","SinceLastOpenCounter":8}})", "nested.OpenedBefore",
       [](const Sample& s) {
         // Inside a nested record the rule applies field by field: "yes" is refused and logged
         // with its dotted path, while the counter beside it is read.
         EXPECT_TRUE(s.nested.OpenedBefore);
         EXPECT_EQ(s.nested.SinceLastOpenCounter, 8);
       }},
      {R"({"offset":{"y":9}})", nullptr,
       [](const Sample& s) { EXPECT_EQ(s.offset, (engine::Vector3{1.0f, 9.0f, 3.0f})); }},
      {R"({"offset":{"x":true}})", "offset.x", [](const Sample& s) { EXPECT_EQ(s.offset.x, 1.0f); }},
      {R"({"curve":{"keys":"none"}})", "curve", [](const Sample& s) { EXPECT_EQ(s.curve.length(), 2); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<std::string> lines = ReadSample(c.text, c.check);
    // Comparing the whole list pins the wording and also the count: one bad field gives exactly
    // one line.
    if (c.field == nullptr)
      EXPECT_TRUE(lines.empty());
    else
      EXPECT_EQ(lines, (std::vector<std::string>{std::string("Parameters/Sample: JSON field '") + c.field +
                                                 "' has the wrong type; keeping its default"}));
  }
}

// Saved lists keep every element that reads; whole-number floats are integers; a number past
// float's range keeps the default instead of becoming an infinity that saves as null.
TEST(RecordTest, LenientReadingKeepsEveryValueThatReads) {
  // A list drops only the element that fails, and the index in the message is its place in the
  // text: [3,"x",5] gives {3, 5} and names list[1]. A float literal suits an integer field when it
  // is whole and in range, so 2e3 reads as 2000. 9.3e18 lies just past the 64-bit signed limit of
  // about 9.22e18; C++ leaves such a cast undefined, so the range must be tested first.
  const struct {
    const char* text;
    const char* problem;  // the one error line, or null
    void (*check)(const Sample&);
  } cases[] = {
      {R"({"list":[1,2,"x"]})", "'list[2]' has the wrong type; left out of the list",
       [](const Sample& s) { EXPECT_EQ(s.list, (std::vector<int>{1, 2})); }},
      {R"({"list":[3,"x",5]})", "'list[1]' has the wrong type; left out of the list",
       [](const Sample& s) { EXPECT_EQ(s.list, (std::vector<int>{3, 5})); }},
      {R"({"count":1.0,"small":3.0})", nullptr,
       [](const Sample& s) {
         EXPECT_EQ(s.count, 1);
         EXPECT_EQ(s.small, 3);
       }},
      {R"({"count":2e3})", nullptr, [](const Sample& s) { EXPECT_EQ(s.count, 2000); }},
      {R"({"count":-0.0})", nullptr, [](const Sample& s) { EXPECT_EQ(s.count, 0); }},
      {R"({"count":1e300})", "'count' has the wrong type", [](const Sample& s) { EXPECT_EQ(s.count, 7); }},
      {R"({"count":9.3e18})", "'count' has the wrong type", [](const Sample& s) { EXPECT_EQ(s.count, 7); }},
      {R"({"speed":1e39})", "'speed' has the wrong type", [](const Sample& s) { EXPECT_EQ(s.speed, 260.0f); }},
      {R"({"speed":-1e39})", "'speed' has the wrong type", [](const Sample& s) { EXPECT_EQ(s.speed, 260.0f); }},
      {R"({"speed":3.4028235e38})", nullptr,
       [](const Sample& s) { EXPECT_EQ(s.speed, std::numeric_limits<float>::max()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<std::string> lines = ReadSample(c.text, c.check);
    if (c.problem == nullptr) {
      EXPECT_TRUE(lines.empty());
    } else {
      // ASSERT, not EXPECT, because the next line reads lines[0].
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_NE(lines[0].find(c.problem), std::string::npos) << lines[0];
    }
  }
}

// A bad field inside a record does not drop the record, unlike a bad element in a list of ints:
// the second entry stays, with carId 2, and the message joins the list index and the field name.
TEST(RecordTest, ElementsOfListsOfRecordsAreNamedByIndex) {
  engine::LogCapture log;
  Upgrades upgrades;
  ASSERT_TRUE(FromJson(R"({"carUpgradeStates":[{"carId":1},{"carId":2,"carTier":"x"}]})", upgrades));
  ASSERT_EQ(upgrades.carUpgradeStates.size(), 2u);
  EXPECT_EQ(upgrades.carUpgradeStates[1].carId, 2);
  EXPECT_TRUE(log.Contains("field 'carUpgradeStates[1].carTier'"));
}

// "[1,2]" and "42" are valid JSON but not objects, so a record cannot be read from them and they
// count as malformed.
TEST(RecordTest, EmptyMalformedAndWrongShapedTextsAreReportedAndChangeNothing) {
  const struct {
    const char* text;
    JsonStatus status;
  } cases[] = {
      {"", JsonStatus::Empty},          {"   ", JsonStatus::Empty},         {"{\"count\":", JsonStatus::Malformed},
      {"[1,2]", JsonStatus::Malformed}, {"42", JsonStatus::Malformed},      {"not json", JsonStatus::Malformed},
  };
  for (const auto& c : cases) {
    Sample sample;
    // Neither zero nor the default 7, so the check below catches both a cleared record and one
    // reset to its defaults.
    sample.count = 11;
    const engine::JsonReadResult result = FromJson(c.text, sample);
    EXPECT_EQ(result.status, c.status) << c.text;
    EXPECT_FALSE(result.error.empty()) << c.text;
    EXPECT_EQ(sample.count, 11) << c.text;
  }
}

// A framework value type without a member visit joins through JsonFields.
struct Range {
  float min = 0.0f, max = 1.0f;
};

}  // namespace

// A specialization must be declared in a namespace that encloses the template, so the unnamed
// namespace is closed here and reopened after it. It also has to come before the first use that
// would instantiate JsonFields<Range>.
template <>
struct engine::JsonFields<Range> {
  // S is deduced, so the same function accepts a const Range as well as one that can be written
  // to.
  template <class V, class S>
  static void Visit(V& v, S& value) {
    v("min", value.min);
    v("max", value.max);
  }
};

namespace {

struct WithRange {
  // Differs from Range's own 0.0 and 1.0, so the test can tell whether a missing key keeps this
  // record's value or falls back to a fresh Range.
  Range range{2.0f, 5.5f};
  template <class V>
  void visit(V& v) {
    v("range", range);
  }
};

TEST(RecordTest, TypesJoinThroughJsonFields) {
  EXPECT_EQ(ToJson(WithRange{}), R"({"range":{"min":2.0,"max":5.5}})");
  WithRange back;
  // Only max is given, and as a whole number: it reads as 8.0, while min stays at 2.0.
  ASSERT_TRUE(FromJson(R"({"range":{"max":8}})", back));
  EXPECT_EQ(back.range.min, 2.0f);
  EXPECT_EQ(back.range.max, 8.0f);
}

}  // namespace

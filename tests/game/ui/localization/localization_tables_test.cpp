// The shipped tables against the texts the game shows: English holds every key with its default
// text, and every other language translates exactly the English keys, keeping each text's format
// parameters and rich tags.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "engine/resources/resource_store.h"
#include "engine/serialize/json_text.h"
#include "framework/utils/enum_table.h"
#include "framework/utils/static_instances.h"
#include "sdk/publisher/zunder_config.h"
#include "tests/game/ui/localization/localization_keys.h"
#include "tests/support/engine_fixture.h"

namespace {

using Table = std::map<std::string, std::string>;

class LocalizationTablesTest : public test::EngineTest {
 protected:
  // Reset on both sides of a test, so that static instances made by an earlier one don't reach it
  // and its own don't reach the next.
  LocalizationTablesTest() { framework::StaticInstances::ResetForTests(); }
  ~LocalizationTablesTest() override { framework::StaticInstances::ResetForTests(); }

  // The topic files of one language ("ui" -> its table), as the SDK stand-in finds them.
  std::map<std::string, Table> Tables(std::string_view code) {
    std::map<std::string, Table> tables;
    const std::string prefix = "Localization/" + std::string(code) + "_";
    for (const std::string& path : store.ListFolder("Localization/", ".json")) {
      // The prefix ends in an underscore, so a code can't also match a longer code that begins
      // with it.
      if (path.compare(0, prefix.size(), prefix) != 0) continue;
      // The 5 is the length of ".json". For "Localization/en_ui.json" that leaves 23 - 16 - 5 = 2
      // characters from position 16: "ui".
      const std::string topic = path.substr(prefix.size(), path.size() - prefix.size() - 5);
      const std::optional<std::string> text = store.LoadText(path);
      const engine::JsonParse parse = engine::ParseJson(text ? *text : std::string());
      EXPECT_TRUE(parse && parse.value.is_object()) << path << " is not a JSON object";
      if (!parse || !parse.value.is_object()) continue;
      for (const auto& [key, value] : parse.value.items()) {
        EXPECT_TRUE(value.is_string()) << path << ": '" << key << "'";
        // A topic comes into being with its first string value, so a file holding an empty object
        // counts as no table at all.
        if (value.is_string()) tables[topic][key] = value.get<std::string>();
      }
    }
    return tables;
  }

  engine::ResourceStore store;  // the real asset roots
};

// What a translation must keep: "{0}".."{4}" and rich tags such as "<size=60%>", in order of sort.
std::vector<std::string> Markers(const std::string& text) {
  static const std::regex marker(R"(\{[0-9]+\}|<[^>]*>)");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), marker); it != std::sregex_iterator(); ++it)
    found.push_back(it->str());
  // Sorted because a translation may put its parameters in another order: "{0} of {1}" and "{1}:
  // {0}" both give {0}, {1}. Repeats stay in the list, so using {0} twice where English has it
  // once is a difference.
  std::sort(found.begin(), found.end());
  return found;
}

TEST_F(LocalizationTablesTest, EnglishHoldsEveryKeyTheGameShowsWithItsDefault) {
  std::map<std::string, std::string> english;
  // Keys of all topics share one map here; insert() keeps the value already there, so for a key
  // held by two topics the text from the topic that sorts first is compared.
  for (const auto& [topic, table] : Tables("en")) english.insert(table.begin(), table.end());
  ASSERT_FALSE(english.empty());

  std::map<std::string, const test::KeyUse*> firstUse;
  // firstUse keeps pointers into this vector, so it must not grow or move while they are in use;
  // const sees to that.
  const std::vector<test::KeyUse> uses = test::CollectLocalizationKeys(store);
  for (const test::KeyUse& use : uses) {
    SCOPED_TRACE(use.where);
    // Also catches a template that doesn't parse: its entry has an empty key, and the trace above
    // prints the parse error. The assertion ends the test here, leaving the later keys unchecked.
    ASSERT_FALSE(use.key.empty()) << "a text without a key shows its default in every language: '" << use.defaultText << "'";
    std::printf("%-28s %-26s %s\n", use.key.c_str(), use.where.c_str(), use.defaultText.c_str());
    const auto [first, isFirst] = firstUse.emplace(use.key, &use);
    if (!isFirst) {
      EXPECT_EQ(first->second->defaultText, use.defaultText)
          << "key '" << use.key << "' has another default in " << first->second->where;
    }
    const auto it = english.find(use.key);
    if (it == english.end()) {
      ADD_FAILURE() << "the English tables miss '" << use.key << "' (default '" << use.defaultText << "')";
      continue;
    }
    EXPECT_EQ(it->second, use.defaultText) << "English text of '" << use.key << "'";
  }
  // The other direction: a key left in the tables after its last use has gone fails too.
  for (const auto& [key, text] : english)
    EXPECT_TRUE(firstUse.count(key)) << "the English key '" << key << "' is shown nowhere";
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(LocalizationTablesTest, EveryLanguageTranslatesExactlyTheEnglishKeys) {
  const std::map<std::string, Table> english = Tables("en");
  for (const auto& member : framework::EnumTable<sdk::publisher::ZunderLanguage>::members) {
    if (member.value == sdk::publisher::ZunderLanguage::English) continue;
    const std::string code(sdk::publisher::LanguageCode(member.value));
    const std::map<std::string, Table> tables = Tables(code);
    for (const auto& [topic, englishTable] : english) {
      const std::string file = code + "_" + topic + ".json";
      const auto found = tables.find(topic);
      if (found == tables.end()) {
        ADD_FAILURE() << file << " is missing";
        continue;
      }
      const Table& table = found->second;
      for (const auto& [key, englishText] : englishTable) {
        const auto it = table.find(key);
        if (it == table.end()) {
          ADD_FAILURE() << file << " misses '" << key << "'";
          continue;
        }
        EXPECT_FALSE(it->second.empty()) << file << ": '" << key << "' is empty";
        EXPECT_EQ(Markers(englishText), Markers(it->second)) << file << ": '" << key << "' changes a placeholder or tag";
      }
      // With the loop above this makes the two key sets equal: that one finds missing keys, this
      // one extra keys.
      for (const auto& [key, text] : table)
        EXPECT_TRUE(englishTable.count(key)) << file << " has '" << key << "', which English no longer has";
    }
    for (const auto& [topic, table] : tables)
      EXPECT_TRUE(english.count(topic)) << code << "_" << topic << ".json has no English table";
  }
}

}  // namespace

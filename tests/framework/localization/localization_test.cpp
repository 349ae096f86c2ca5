/*
 * Checks how an English text becomes a key, how the key is looked up in the current language's
 * table, and how the result reaches a label. The fixture writes an English and a Russian table,
 * and the tests either ask Localizator and LocalizedText directly or attach localizer components
 * to an inactive object. Those components write their text when enabled, so their fields are
 * filled in before SetActive(true). The enabled ones sit in a static list that ForceUpdateAll
 * walks after a language change. Framework statics are reset before and after each test.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "framework/localization/enum_localization_binder.h"
#include "framework/localization/localizator.h"
#include "framework/localization/localized_text.h"
#include "framework/localization/text_component_localizer.h"
#include "framework/utils/static_instances.h"
#include "sdk/publisher/zunder.h"
#include "tests/engine/resources/asset_folder.h"
#include "tests/support/engine_fixture.h"

namespace {

enum class Medal { Gold, Silver, Tin };

}  // namespace

template <>
struct framework::EnumTable<Medal> {
  using Text = framework::LocalizedTextAttribute;
  // The three members cover three outcomes: the key "gold" is in both tables, "silver" is in
  // neither and shows its default text, and Tin has no text attribute at all.
  static constexpr EnumMember<Medal, Text> members[] = {
      {Medal::Gold, "Gold", Text{"gold", "Gold"}},
      {Medal::Silver, "Silver", Text{"silver", "Silver"}},
      {Medal::Tin, "Tin"},
  };
};

namespace {

using framework::Localizator;
using framework::LocalizedText;
using sdk::publisher::Zunder;
using sdk::publisher::ZunderLanguage;

class LocalizationTest : public test::EngineTest {
 protected:
  LocalizationTest() {
    // The reset comes before the tables are written, so a test starts without framework state from
    // an earlier one. The assets member is already constructed when this body runs.
    framework::StaticInstances::ResetForTests();
    // The empty key maps to "never" so that a lookup with an empty key would show up as a wrong
    // text. "reward" numbers its placeholder from 0, while the default texts in the tests use {1}.
    assets.Write("Localization/en_ui.json", R"({"play":"Play!","reward":"Reward {0}","gold":"Gold medal","":"never"})");
    assets.Write("Localization/ru_ui.json", R"({"play":"Играть","gold":"Золото"})");
  }
  ~LocalizationTest() override { framework::StaticInstances::ResetForTests(); }

  // Returns the label and hands the object back through the reference. The object starts inactive,
  // which leaves the caller time to set the localizer's fields before enabling it.
  engine::TextLabel* Label(const std::string& name, engine::GameObject*& object) {
    object = engine::GameObject::Create(name, nullptr, false);
    return object->AddComponent<engine::TextLabel>();
  }

  test::AssetFolder assets;
};

TEST_F(LocalizationTest, KeysAreDerivedFromTheEnglishText) {
  struct Case {
    const char* text;
    const char* key;
  };
  // Letters are lowered, inner spaces become underscores, outer spaces vanish, and braces, hyphens
  // and punctuation are dropped without a trace: "Pit-Stop 2" gives "pitstop_2". In the last case
  // the tab disappears instead of becoming an underscore, '@' stays, and the non-ASCII letters are
  // lost, so "Ünïcode" ends as "ncode".
  for (const Case& c : {Case{"Level {0}", "level_0"}, Case{"  Top Speed! ", "top_speed"}, Case{"Pit-Stop 2", "pitstop_2"},
                        Case{"?!..,", ""}, Case{"Mail\t@Me Ünïcode", "mail@me_ncode"}})
    EXPECT_EQ(Localizator::TextToLocalizationKey(c.text), c.key) << c.text;
}

TEST_F(LocalizationTest, MissingKeysFallBackToTheDefaultText) {
  EXPECT_EQ(Localizator::Localize("reward_missing", "Reward {1}", "50"), "Reward 50");
  // An empty argument counts as no argument, so the placeholder stays in the text.
  EXPECT_EQ(Localizator::Localize("reward_missing", "Reward {1}", ""), "Reward {1}");
  EXPECT_EQ(Localizator::Localize("reward", "Reward {1}", "50"), "Reward 50");  // the table's {0}
  EXPECT_EQ(LocalizedText("", "Play").GetLocalizedText(), "Play");  // an empty key is never looked up
  EXPECT_EQ(LocalizedText("?!").GetLocalizedText(), "?!");
  // Built from the text alone, the key is derived: "Play" gives "play", which the English table
  // turns into "Play!".
  EXPECT_EQ(static_cast<std::string>(LocalizedText("Play")), "Play!");
  EXPECT_EQ(LocalizedText("Play").Key(), "play");
}

TEST_F(LocalizationTest, LocalizersWriteOnEnableAndRefreshAfterALanguageChange) {
  engine::GameObject* first = nullptr;
  engine::GameObject* second = nullptr;
  engine::TextLabel* playLabel = Label("Play", first);
  auto* play = first->AddComponent<framework::UITextLocalizer>();
  play->localizedText = LocalizedText("play", "Play");
  play->textComponent = playLabel;
  engine::TextLabel* medalLabel = Label("Medal", second);
  auto* medal = second->AddComponent<framework::EnumLocalizationToStyledTextBinder<Medal>>();
  medal->textComponent = medalLabel;
  medal->enumValue = Medal::Gold;

  framework::TextComponentLocalizerBase::ForceUpdateAll();  // nobody enabled: nothing happens
  first->SetActive(true);
  second->SetActive(true);
  EXPECT_EQ(playLabel->text(), "Play!");
  EXPECT_EQ(medalLabel->text(), "Gold medal");
  EXPECT_EQ(framework::TextComponentLocalizerBase::ActiveLocalizers().size(), 2u);

  Zunder::ChangeLanguage(ZunderLanguage::Russian);
  framework::TextComponentLocalizerBase::ForceUpdateAll();
  EXPECT_EQ(playLabel->text(), "Играть");
  EXPECT_EQ(medalLabel->text(), "Золото");

  first->SetActive(false);
  EXPECT_EQ(framework::TextComponentLocalizerBase::ActiveLocalizers().size(), 1u);
  Zunder::ChangeLanguage(ZunderLanguage::English);
  framework::TextComponentLocalizerBase::ForceUpdateAll();
  // ForceUpdateAll reaches enabled localizers only, so this label still holds the Russian text
  // until its object is activated.
  EXPECT_EQ(playLabel->text(), "Играть");  // disabled: refreshed when enabled again
  first->SetActive(true);
  EXPECT_EQ(playLabel->text(), "Play!");
  // Disabling took play out of the list and enabling appended it again, so it now stands behind
  // medal although it was enabled first originally.
  EXPECT_EQ(framework::TextComponentLocalizerBase::ActiveLocalizers().back(), play);
}

TEST_F(LocalizationTest, BinderWithoutAttributeLogsAndKeepsTheText) {
  engine::GameObject* object = nullptr;
  engine::TextLabel* label = Label("MedalText", object);
  // A known text to recognise later: without a localized text the binder must leave the label
  // alone, not blank it.
  label->SetText("old");
  auto* binder = object->AddComponent<framework::EnumLocalizationToStyledTextBinder<Medal>>();
  binder->textComponent = label;
  binder->enumValue = Medal::Tin;
  object->SetActive(true);
  EXPECT_EQ(label->text(), "old");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "<b>[MedalText]</b> Enum value <b>Tin</b> doesn't have LocalizedTextAttribute!"));
  EXPECT_EQ(binder->LocalizationKey(), "");
  // The key follows the current enumValue, but the label changes only with the refresh below,
  // since the object is already enabled.
  binder->enumValue = Medal::Silver;
  EXPECT_EQ(binder->LocalizationKey(), "silver");
  binder->RefreshTextComponentText();
  EXPECT_EQ(label->text(), "Silver");  // no translation: the default text
}

}  // namespace

// The saved records from arbitrary text: load, save, load again, save again; both saves are the
// same text. The input holds the profile's text, then (after a byte 0x1e) the settings' text.
#include <string>
#include <string_view>

#include "engine/storage/key_value_store.h"
#include "framework/utils/static_instances.h"
#include "game/data/profile/player_profile.h"
#include "game/data/settings/player_settings.h"
#include "tests/fuzz/fuzz_engine.h"

namespace {

struct Saved {
  std::string profile;
  std::string settings;
};

// A fresh store holding `saved`, both records loaded from it and saved back.
Saved LoadAndSave(std::string_view profileText, std::string_view settingsText) {
  framework::StaticInstances::ResetForTests();
  engine::KeyValueStore::SetShared(engine::KeyValueStore::InMemory());
  engine::KeyValueStore& store = engine::KeyValueStore::Shared();
  store.SetString(game::PlayerProfile::kSaveKey, profileText);
  store.SetString(game::PlayerSettings::kSaveKey, settingsText);
  game::PlayerProfile::Load();
  game::PlayerSettings::Load();
  game::PlayerProfile::Current()->Save();
  game::PlayerSettings::Current()->Save();
  return {store.GetString(game::PlayerProfile::kSaveKey), store.GetString(game::PlayerSettings::kSaveKey)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnsureHeadlessEngine();
  const std::string_view input = fuzz::Text(data, size);
  const size_t split = input.find('\x1e');
  const std::string_view profileText = input.substr(0, split);
  const std::string_view settingsText = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

  const Saved first = LoadAndSave(profileText, settingsText);
  const Saved second = LoadAndSave(first.profile, first.settings);
  if (second.profile != first.profile) fuzz::Fail("the profile changed between two loads:\n" + first.profile + "\n" + second.profile, input);
  if (second.settings != first.settings) fuzz::Fail("the settings changed between two loads", input);
  return 0;
}

#include "game/data/saves/saved_text.h"

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/storage/key_value_store.h"

namespace game {

std::string UnreadableSavedTextKey(std::string_view key) { return std::string(key) + ".unreadable"; }

SavedText ReadSavedText(std::string_view key) {
  engine::KeyValueStore& store = engine::KeyValueStore::Shared();
  const std::string text = store.GetString(key);
  engine::JsonParse parse = engine::ParseJson(text);
  if (parse.status == engine::JsonStatus::Empty) return {};
  if (parse && parse.value.is_object()) return {SavedText::Status::Read, std::move(parse.value), {}};
  const std::string backupKey = UnreadableSavedTextKey(key);
  if (store.SetString(backupKey, text))
    engine::Log::Warning(engine::Format("The unreadable {0} text is kept under \"{1}\"", key, backupKey));
  return {SavedText::Status::Unreadable, {}, parse ? std::string("the text is not a JSON object") : parse.error};
}

bool WriteSavedText(std::string_view key, std::string_view text) {
  return engine::KeyValueStore::Shared().SetString(key, text);
}

}  // namespace game

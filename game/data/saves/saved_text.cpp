/*
 * Reads one key's text, falling back to its backup, and writes it only once the store is known to
 * be readable. Read records that state in the slot, and Write consults it, reading again first
 * when the last attempt failed. A text that does not parse is copied aside during Read, before a
 * later Write can replace it.
 */
#include "game/data/saves/saved_text.h"

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/storage/key_value_store.h"

namespace game {
namespace {

// Unreadable texts kept per key; past this the oldest copies stay and later ones are only logged.
constexpr int kMaxUnreadableCopies = 10;

// Keeps `text` under the first free "<key>.unreadable[-n]" unless an earlier copy holds it already.
void KeepUnreadableCopy(engine::KeyValueStore& store, std::string_view key, std::string_view text) {
  // For "PlayerProfile" the keys tried are "PlayerProfile.unreadable", then
  // "PlayerProfile.unreadable-2", up to "-10".
  for (int n = 1; n <= kMaxUnreadableCopies; ++n) {
    const std::string copyKey = UnreadableSavedTextKey(key) + (n == 1 ? std::string() : "-" + std::to_string(n));
    const engine::StoreRead existing = store.ReadString(copyKey);
    // A failed read does not tell whether the key is free, and writing there could destroy an
    // earlier copy, so the search ends.
    if (existing.failed()) break;
    if (existing.found()) {
      // The same damaged text met again at the next start is already kept and must not use up
      // another key.
      if (existing.value == text) return;
      continue;
    }
    if (store.SetString(copyKey, text))
      engine::Log::Warning(engine::Format("The unreadable {0} text is kept under \"{1}\"", key, copyKey));
    return;
  }
  engine::Log::Warning(engine::Format("The unreadable {0} text could not be kept: no free copy key", key));
}

// The backup as a JSON object, or null.
engine::Json ReadBackup(engine::KeyValueStore& store, std::string_view key) {
  const engine::StoreRead backup = store.ReadBackup(key);
  if (!backup.found()) {
    if (backup.failed())
      engine::Log::Error(engine::Format("The backup of {0} could not be read: {1}", key, backup.error));
    // The null pointer becomes a JSON null, which Read takes as no usable backup.
    return nullptr;
  }
  engine::JsonParse parse = engine::ParseJson(backup.value);
  if (parse && parse.value.is_object()) return std::move(parse.value);
  engine::Log::Error(engine::Format("The backup of {0} is not readable; not used", key));
  return nullptr;
}

}  // namespace

std::string UnreadableSavedTextKey(std::string_view key) { return std::string(key) + ".unreadable"; }

void LogSavedRecordLoad(std::string_view key, const SavedRecordLoad& load) {
  if (!load.storeReadable)
    engine::Log::Warning(engine::Format(
        "{0} could not be read ({1}); the game plays on in memory and saves nothing until the store can be read",
        key, load.error));
  else if (!load.error.empty())
    engine::Log::Error(engine::Format("{0} load error: {1}", key, load.error));
  if (load.source == SavedRecordLoad::Source::Backup)
    engine::Log::Warning(engine::Format("{0} is taken from its last good backup", key));
  if (load.source == SavedRecordLoad::Source::Store || load.source == SavedRecordLoad::Source::Backup)
    engine::Log::Info(engine::Format("{0} is loaded", key));
}

SavedText SavedTextSlot::Read() {
  engine::KeyValueStore& store = engine::KeyValueStore::Shared();
  SavedText result;
  const engine::StoreRead stored = store.ReadString(key_);
  storeReadable_ = !stored.failed();
  result.load.storeReadable = storeReadable_;
  if (stored.failed()) {
    result.load.error = "the settings store could not be read: " + stored.error;
  } else if (stored.found()) {
    engine::JsonParse parse = engine::ParseJson(stored.value);
    if (parse && parse.value.is_object()) {
      result.load.source = SavedRecordLoad::Source::Store;
      result.json = std::move(parse.value);
      return result;
    }
    // An empty text holds nothing worth keeping, so it makes no copy and sets no error, and goes
    // straight to the backup.
    if (parse.status != engine::JsonStatus::Empty) {
      result.load.error = parse ? std::string("the text is not a JSON object") : parse.error;
      KeepUnreadableCopy(store, key_, stored.value);
    }
  }
  // Reached when the store failed, the key is missing, or its text is unusable. The backup is
  // therefore used even while the store cannot be read, and storeReadable stays false to hold back
  // saves.
  result.json = ReadBackup(store, key_);
  if (!result.json.is_null()) result.load.source = SavedRecordLoad::Source::Backup;
  return result;
}

bool SavedTextSlot::Write(std::string_view text, const std::function<void(const engine::Json& saved)>& adopt) {
  engine::KeyValueStore& store = engine::KeyValueStore::Shared();
  if (!storeReadable_) {
    // Read also renews storeReadable_, which the next line tests.
    const SavedText reread = Read();
    if (!storeReadable_) return false;
    // A record found in the backup counts as saved progress too. Only when neither place has one
    // does the code go on and write the text made in memory.
    if (reread.load.source != SavedRecordLoad::Source::New) {
      engine::Log::Warning(engine::Format(
          "The settings store can be read again: the saved {0} replaces the one played in memory since start-up", key_));
      // The given text is dropped, but the slot now counts as readable, so the next Write goes
      // directly to the store.
      adopt(reread.json);
      return false;
    }
  }
  // The backup follows only after the store has accepted the text, so a refused save leaves the
  // last good backup as it was.
  if (!store.SetString(key_, text)) return false;
  store.WriteBackup(key_, text);
  return true;
}

}  // namespace game

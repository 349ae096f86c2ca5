#pragma once
// Saved records are whole JSON texts under one key of the settings store. Nothing a player earned
// may be lost on the way:
// - after each committed save the text is also kept as the key's backup (outside the database
//   file), and a record whose stored text is missing or unreadable is taken from that backup
//   before a new record is made;
// - a text that cannot be read is copied to "<key>.unreadable" (a later different one to
//   "<key>.unreadable-2" and on) before anything can overwrite it; a copy is never overwritten;
// - when the store itself cannot be read (busy past its wait, an I/O error, a file that cannot be
//   opened now), the game plays on in memory and no save is written until a read of the store
//   succeeds, so the stored progress is never replaced by a record made without it.
#include <functional>
#include <string>
#include <string_view>

#include "engine/serialize/json_text.h"

namespace game {

// "PlayerProfile" -> "PlayerProfile.unreadable".
std::string UnreadableSavedTextKey(std::string_view key);

// What a record's Load did; PlayerProfile::Load and PlayerSettings::Load return it.
struct SavedRecordLoad {
  enum class Source {
    AlreadyLoaded,  // Load had run before: nothing was read
    Store,          // the stored text
    Backup,         // the last good text kept beside the store (the stored one was missing or unreadable)
    New,            // a new record: nothing saved (a first run) or nothing readable
  };
  Source source = Source::New;
  // False when the store could not be read: the record plays on in memory and its saves are held
  // back until the store can be read again.
  bool storeReadable = true;
  std::string error;  // why the stored text was not used, when it was not
};

// The load's log lines: "<key> is loaded", "<key> load error: ...", the backup and the store
// that could not be read (one warning; later retries are quiet).
void LogSavedRecordLoad(std::string_view key, const SavedRecordLoad& load);

// The parsed text a record is read from.
struct SavedText {
  SavedRecordLoad load;
  engine::Json json;  // the object to read when load.source is Store or Backup
};

// One key's text in the settings store, with its backup and its held-back saves.
class SavedTextSlot {
 public:
  explicit SavedTextSlot(std::string key) : key_(std::move(key)) {}

  // Reads the stored text (else the backup). Remembers whether the store could be read.
  SavedText Read();

  // Writes `text` when the store has been read; true when committed (and backed up). While the
  // store could not be read, first tries to read it again: still failing, nothing is written;
  // readable and holding a saved record, nothing is written either and `adopt` gets that record
  // (the saved progress wins over what was made in memory without it). False in both cases.
  bool Write(std::string_view text, const std::function<void(const engine::Json& saved)>& adopt);

  bool storeReadable() const { return storeReadable_; }

 private:
  std::string key_;
  bool storeReadable_ = true;
};

}  // namespace game

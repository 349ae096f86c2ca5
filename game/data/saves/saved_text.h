#pragma once
// Saved records are whole JSON texts under one key of the settings store. A text that cannot be
// read is copied to a backup key before anything can overwrite it, so no save is ever lost.
#include <string>
#include <string_view>

#include "engine/serialize/json_text.h"

namespace game {

// "PlayerProfile" -> "PlayerProfile.unreadable".
std::string UnreadableSavedTextKey(std::string_view key);

struct SavedText {
  enum class Status { Missing, Read, Unreadable };
  Status status = Status::Missing;
  engine::Json json;  // the parsed object when Read
  std::string error;  // why it is Unreadable
};

// Reads and parses the text under `key`. Missing or white space: Missing. Not a JSON object:
// Unreadable, and the text is kept under UnreadableSavedTextKey(key).
SavedText ReadSavedText(std::string_view key);

// Writes the text under `key`; false (logged by the store) when it could not be committed.
bool WriteSavedText(std::string_view key, std::string_view text);

}  // namespace game

#pragma once
// The remote configuration retunes assets at start-up from JSON texts. None of them may stop the
// start-up: an empty text logs "Json is empty!", a text that is not JSON (or not an object) is
// logged, and either way the shipped values stay.
#include <string_view>

#include "engine/serialize/record.h"

namespace game {

// Reads `text` into `fresh` (a newly made record, so missing fields keep constructor defaults).
// False, with a log line, when the text is empty or malformed.
template <class T>
bool ReadRemoteJson(std::string_view text, std::string_view key, T& fresh);

// The text parsed but would break the game: logged, nothing applied.
void RefuseRemoteText(std::string_view key, std::string_view reason);

void LogRemoteJsonFailure(std::string_view key, const engine::JsonReadResult& result);

template <class T>
bool ReadRemoteJson(std::string_view text, std::string_view key, T& fresh) {
  const engine::JsonReadResult result = engine::FromJson(text, fresh, key);
  if (!result) LogRemoteJsonFailure(key, result);
  return static_cast<bool>(result);
}

}  // namespace game

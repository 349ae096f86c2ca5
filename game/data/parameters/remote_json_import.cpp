/*
 * Turns a failed or refused remote text into an error line. Neither function touches a record: the
 * shipped values stay because the caller stops before applying anything.
 */
#include "game/data/parameters/remote_json_import.h"

#include "engine/core/log.h"
#include "engine/core/string_format.h"

namespace game {

void LogRemoteJsonFailure(std::string_view key, const engine::JsonReadResult& result) {
  if (result.status == engine::JsonStatus::Empty) {
    engine::Log::Error("Json is empty!");
    // Leaves here so that an empty text produces one line, not two.
    return;
  }
  engine::Log::Error(engine::Format("Remote \"{0}\" text is not valid JSON ({1}); keeping the shipped values", key,
                                    result.error));
}

void RefuseRemoteText(std::string_view key, std::string_view reason) {
  engine::Log::Error(engine::Format("Remote \"{0}\" text refused: {1}; keeping the shipped values", key, reason));
}

}  // namespace game

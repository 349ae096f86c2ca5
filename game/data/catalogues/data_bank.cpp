/*
 * Builds the error text for failed bank lookups; the type name joins the format string, and only
 * the ID fills a placeholder.
 */
#include "game/data/catalogues/data_bank.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/string_format.h"

namespace game {

void LogMissingItem(std::string_view typeName, int itemID) {
  engine::Log::Error(engine::Format("Can't find " + std::string(typeName) + " with ID: <b>{0}</b>", itemID));
}

}  // namespace game

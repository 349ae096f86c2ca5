/*
 * Loads a set-piece template by path for an owner. An empty path never reaches the store and ends
 * like a failed load, so callers must check for null before making a copy.
 */
#include "game/race/trackside/set_piece_template.h"

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/resources/resource_store.h"

namespace game {

engine::TemplateHandle LoadSetPieceTemplate(const std::string& path, const engine::Component& owner) {
  engine::TemplateHandle handle = path.empty() ? nullptr : engine::ResourceStore::Current().Load<engine::Template>(path);
  if (handle == nullptr)
    engine::Log::Error(engine::Format("{0} \"{1}\": no template at \"{2}\"; it makes nothing.", owner.TypeName(),
                                      owner.name(), path));
  return handle;
}

}  // namespace game

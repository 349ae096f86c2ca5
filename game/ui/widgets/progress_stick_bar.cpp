/*
 * Shows a count as a row of sticks, each switching between groups of objects for its four states.
 * SetValue makes missing sticks through Spawn, reuses the others and rewrites the state of each.
 * HighlightValue and LockAll only repaint existing sticks, so they must come after SetValue, and
 * the next SetValue wipes what they did.
 */
#include "game/ui/widgets/progress_stick_bar.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/resources/resource_store.h"

namespace game {
namespace {

void SetAll(const std::vector<engine::Ref<engine::RectTransform>>& objects, bool active) {
  for (const auto& object : objects)
    if (object) object->gameObject().SetActive(active);
}

}  // namespace

// The lists are applied in this order, so an object listed under two states follows the later
// list; each should stand in one list only.
void ProgressStickItem::SetState(State state) {
  state_ = state;
  SetAll(emptyState, state == State::Empty);
  SetAll(fillState, state == State::Fill);
  SetAll(highlightState, state == State::Highlight);
  SetAll(lockState, state == State::Lock);
}

ProgressStickItem* ProgressStickBar::Spawn() {
  // A template given through SetItemTemplate wins over the path; a loaded one is kept for later
  // sticks.
  if (!itemTemplate_ && !itemPrefab.empty() && engine::ResourceStore::Exists())
    itemTemplate_ = engine::ResourceStore::Current().Load<engine::Template>(itemPrefab);
  if (!itemTemplate_) {
    engine::Log::Error(engine::Format("[ProgressStickBar] No stick template at \"{0}\"", itemPrefab));
    return nullptr;
  }
  engine::Transform* parent = itemParent ? &itemParent->transform() : &transform();
  engine::GameObject* object = itemTemplate_->Instantiate(parent);
  auto* item = object->GetComponent<ProgressStickItem>();
  if (item == nullptr) {
    engine::Log::Error(engine::Format("[ProgressStickBar] The template \"{0}\" has no ProgressStickItem", itemPrefab));
    engine::Destroy(object);
  }
  return item;
}

// For current 2 and max 3 with five sticks spawned, the first two are filled, the third is empty
// and the last two are hidden. A current above max fills all the visible ones.
void ProgressStickBar::SetValue(int current, int max) {
  const int count = std::max(max, static_cast<int>(spawnedItems.size()));
  for (int i = 0; i < count; ++i) {
    if (i >= static_cast<int>(spawnedItems.size())) {
      ProgressStickItem* item = Spawn();
      // Existing sticks come first in the loop, so they are already up to date when spawning
      // fails.
      if (item == nullptr) return;
      spawnedItems.emplace_back(item);
    }
    ProgressStickItem* item = spawnedItems[i].get();
    // A stick destroyed elsewhere keeps its slot, so the others keep their positions.
    if (item == nullptr) continue;
    item->gameObject().SetActive(i < max);
    item->SetState(i < current ? ProgressStickItem::State::Fill : ProgressStickItem::State::Empty);
  }
}

void ProgressStickBar::HighlightValue(int value) {
  if (value < 1 || value > static_cast<int>(spawnedItems.size())) return;
  if (ProgressStickItem* item = spawnedItems[value - 1].get()) item->SetState(ProgressStickItem::State::Highlight);
}

void ProgressStickBar::LockAll() {
  for (const auto& item : spawnedItems)
    if (item) item->SetState(ProgressStickItem::State::Lock);
}

void ProgressStickBar::ClearAll() {
  for (const auto& item : spawnedItems)
    if (item) engine::Destroy(&item->gameObject());
  // Dropping the references makes the next SetValue spawn new sticks.
  spawnedItems.clear();
}

}  // namespace game

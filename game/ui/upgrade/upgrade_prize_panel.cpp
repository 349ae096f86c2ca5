/*
 * Keeps one bubble per upcoming prize over the tier bar's sticks. SpawnPrizes clears the old set,
 * works out each prize's stick, gets the template for its type and has Spawn place and bind the
 * copy. PlayPrizeRecieveFor later finds a bubble by the prize bound to it, so both sides must
 * describe a prize with the same field values.
 */
#include "game/ui/upgrade/upgrade_prize_panel.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/resources/resource_store.h"
#include "engine/ui/canvas.h"
#include "framework/utils/enum_table.h"

namespace game {
namespace {

// Prizes carry no identity of their own here, so two count as the same when all four fields agree.
bool SamePrize(const CarUpgradePrize& a, const CarUpgradePrize& b) {
  return a.Type == b.Type && a.Amount == b.Amount && a.LastStage == b.LastStage && a.StageIndex == b.StageIndex;
}

}  // namespace

void UpgradePrizePanel::DeleteAll() {
  for (const auto& buble : spawnedBubles)
    if (buble) engine::Destroy(&buble->gameObject());
  spawnedBubles.clear();
}

void UpgradePrizePanel::SpawnPrizes(const ProgressStickBar& bar, std::vector<CarUpgradePrize> upgradePrizes) {
  DeleteAll();
  // The sticks made by this refresh get their final places first.
  engine::Canvas::ForceUpdateCanvases();
  // Sticks beyond the tier are kept hidden by the bar; only the shown ones carry prizes.
  std::vector<const engine::RectTransform*> sticks;
  for (const auto& item : bar.SpawnedItems())
    if (item && item->gameObject().activeSelf()) sticks.push_back(item->GetComponent<engine::RectTransform>());
  // Bubbles are made from the back of the given list, so spawnedBubles holds them in reverse order
  // too.
  std::reverse(upgradePrizes.begin(), upgradePrizes.end());
  for (const CarUpgradePrize& prize : upgradePrizes) {
    // StageIndex counts from 1: with 5 sticks shown, stage 3 uses sticks[2], and a last-stage
    // prize uses stick 5, sticks[4]. An index of 0 or 6 is logged and skipped.
    const int stick = prize.LastStage ? static_cast<int>(sticks.size()) : prize.StageIndex;
    if (stick < 1 || stick > static_cast<int>(sticks.size()) || sticks[static_cast<size_t>(stick - 1)] == nullptr) {
      engine::Log::Error(engine::Format("[UpgradePrizePanel] A prize at stick {0} of a bar of {1}: no bubble", stick, sticks.size()));
      continue;
    }
    if (const engine::Template* buble = TemplateFor(prize.Type)) Spawn(*buble, *sticks[static_cast<size_t>(stick - 1)], prize);
  }
}

const engine::Template* UpgradePrizePanel::TemplateFor(CarUpgradePrize::PrizeType type) {
  const auto pair = std::find_if(bublePrefabPairs.begin(), bublePrefabPairs.end(),
                                 [type](const BublePrefabTypePair& candidate) { return candidate.Type == type; });
  if (pair == bublePrefabPairs.end()) {
    engine::Log::Error(engine::Format("[UpgradePrizePanel] No bubble template for the prize type {0}", framework::EnumMemberName(type)));
    return nullptr;
  }
  // The handle is kept in the pair, so each type loads once. A failed load leaves it empty and is
  // tried again at the next call.
  if (!pair->loaded && !pair->Prefab.empty() && engine::ResourceStore::Exists()) {
    pair->loaded = engine::ResourceStore::Current().Load<engine::Template>(pair->Prefab);
    if (!pair->loaded) engine::Log::Error(engine::Format("[UpgradePrizePanel] No bubble template at \"{0}\"", pair->Prefab));
  }
  return pair->loaded.get();
}

void UpgradePrizePanel::Spawn(const engine::Template& buble, const engine::RectTransform& stick, const CarUpgradePrize& prize) {
  engine::Transform& under = parent ? parent->transform() : transform();
  engine::GameObject* object = buble.Instantiate(&under);
  // Over the stick, by the template's own offset from it.
  if (auto* rect = object->GetComponent<engine::RectTransform>()) {
    const engine::Vector3 atStick = under.InverseTransformPoint(stick.transform().position());
    // The difference is where the anchor lies in the parent. With the stick at x 120, the anchor
    // at 100 and a template offset of 5, the new anchored x is 120 - 100 + 5 = 25, which puts the
    // bubble at 125, still 5 from the stick.
    const engine::Vector2 anchorPoint = rect->LocalPositionInParent() - rect->anchoredPosition();
    rect->SetAnchoredPosition(engine::Vector2{atStick.x, atStick.y} - anchorPoint + rect->anchoredPosition());
  }
  auto* component = object->GetComponent<PrizeBuble>();
  if (component == nullptr) {
    engine::Log::Error("[UpgradePrizePanel] A bubble template without a PrizeBuble");
    engine::Destroy(object);
    return;
  }
  component->BindPrize(prize);
  spawnedBubles.push_back(component);
}

void UpgradePrizePanel::PlayPrizeRecieveFor(const CarUpgradePrize& prize, PrizeBuble*& buble) {
  buble = nullptr;
  const auto found = std::find_if(spawnedBubles.begin(), spawnedBubles.end(), [&prize](const engine::Ref<PrizeBuble>& candidate) {
    return candidate && SamePrize(candidate->Prize(), prize);
  });
  if (found == spawnedBubles.end()) return;
  buble = found->get();
  // Taken off the list before its effect starts, so a DeleteAll from the next SpawnPrizes can't
  // cut the effect short. The pointer handed back is good only until the delayed destroy.
  spawnedBubles.erase(found);
  buble->SelfDestroyWithEffect();
}

}  // namespace game

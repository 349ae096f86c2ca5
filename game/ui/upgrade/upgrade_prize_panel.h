#pragma once
// The prize bubbles over the tier bar, one per prize still ahead in the tier, each standing over
// the stick whose upgrade wins it. Bubbles are made from one template per prize type.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/resources/template.h"
#include "engine/ui/rect_transform.h"
#include "game/data/catalogues/car_tier.h"
#include "game/ui/upgrade/prize_buble.h"
#include "game/ui/widgets/progress_stick_bar.h"

namespace game {

class UpgradePrizePanel : public engine::Component {
 public:
  struct BublePrefabTypePair {
    CarUpgradePrize::PrizeType Type = CarUpgradePrize::PrizeType::XP;
    std::string Prefab;  // template path of the bubble
    engine::TemplateHandle loaded;

    template <class V>
    void visit(V& v) {
      v("Type", Type);
      v("Prefab", Prefab);
    }
  };

  // Replaces the bubbles: each prize over its stick of `bar` (the last shown stick for a
  // last-stage prize). A prize type without a template, or a stick the bar does not show, is
  // logged and that prize gets no bubble.
  void SpawnPrizes(const ProgressStickBar& bar, std::vector<CarUpgradePrize> upgradePrizes);
  void DeleteAll();
  // The first bubble of that prize plays its effect and leaves the list; null when none shows it.
  void PlayPrizeRecieveFor(const CarUpgradePrize& prize, PrizeBuble*& buble);

  const std::vector<engine::Ref<PrizeBuble>>& SpawnedBubles() const { return spawnedBubles; }

  template <class V>
  void visit(V& v) {
    v("parent", parent);
    v("bublePrefabPairs", bublePrefabPairs);
  }

 private:
  const engine::Template* TemplateFor(CarUpgradePrize::PrizeType type);
  void Spawn(const engine::Template& buble, const engine::RectTransform& stick, const CarUpgradePrize& prize);

  engine::Ref<engine::RectTransform> parent;
  std::vector<BublePrefabTypePair> bublePrefabPairs;
  std::vector<engine::Ref<PrizeBuble>> spawnedBubles;
};

}  // namespace game

#pragma once
// The garage's four pages, in tab order: cars, tyres, skins, neons. Each lists its catalogue
// with the item's icon and tint (a car shows its base tier's).
#include "game/ui/garage/garage_page.h"

namespace game {

class CarGaragePage : public GaragePage {
 public:
  EUnlockableItemType ItemType() const override { return EUnlockableItemType::Car; }
  // The item's own car in skin 1.
  void SpawnRenderAndPrepare(SingleObjectRenderScene& renderScene, int id) override;

 protected:
  void SpawnAllItems() override;
};

// Tyres, skins and neons: the cosmetic catalogues, whose items carry their own icon.
class CosmeticGaragePage : public GaragePage {
 protected:
  void SpawnAllItems() override;
};

class TireGaragePage : public CosmeticGaragePage {
 public:
  EUnlockableItemType ItemType() const override { return EUnlockableItemType::Tire; }
  // One wheel of the tyre.
  void SpawnRenderAndPrepare(SingleObjectRenderScene& renderScene, int id) override;
};

// Skins and neons: the page's car wearing the item.
class SkinGaragePage : public CosmeticGaragePage {
 public:
  EUnlockableItemType ItemType() const override { return EUnlockableItemType::Skin; }
  void SpawnRenderAndPrepare(SingleObjectRenderScene& renderScene, int id) override;
};

class NeonGaragePage : public CosmeticGaragePage {
 public:
  EUnlockableItemType ItemType() const override { return EUnlockableItemType::Neon; }
  void SpawnRenderAndPrepare(SingleObjectRenderScene& renderScene, int id) override;
};

}  // namespace game

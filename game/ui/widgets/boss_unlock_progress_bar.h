#pragma once
// The cup bar: one stick per cup towards the next boss, with that boss's face and car beside it.
// The start screen and the level-completed window carry one.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "game/data/catalogues/boss_bank.h"
#include "game/ui/widgets/progress_stick_bar.h"

namespace game {

class BossUnlockProgressBar : public engine::Component {
 public:
  // A missing boss keeps the pictures as they are; the sticks still follow the cups.
  void Set(int currentCup, int maxCup, const BossParameters* bossParameters);

  ProgressStickBar* stickBarComponent() const { return stickBar.get(); }

  template <class V>
  void visit(V& v) {
    v("bossAvatarImg", bossAvatarImg);
    v("bossCarImg", bossCarImg);
    v("stickBar", stickBar);
  }

 private:
  engine::Ref<engine::Image> bossAvatarImg;
  engine::Ref<engine::Image> bossCarImg;
  engine::Ref<ProgressStickBar> stickBar;
};

}  // namespace game

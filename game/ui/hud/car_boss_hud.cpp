#include "game/ui/hud/car_boss_hud.h"

#include <string>

#include "game/data/catalogues/boss_bank.h"
#include "game/data/the.h"
#include "game/flow/boss/boss_fight_helper.h"

namespace game {

void CarBossHUD::OnBind(CarActor*) {
  engine::Image* image = bossImg.get();
  // Without a profile (a car made before the saved progress, in tools) there is no current boss.
  if (image == nullptr || The::PlayerProfile() == nullptr) return;
  const BossParameters* boss = BossFightHelper::GetBossParameters(BossFightHelper::CurrentBossIndex());
  if (boss == nullptr) return;  // the boss helper logged it
  image->SetSpriteName(std::string(BossParameters::SpriteName(boss->Avatar)));
}

}  // namespace game

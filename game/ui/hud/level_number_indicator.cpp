/*
 * Works out the level number from the player's profile each time the component is enabled, and
 * keeps it. A text refresh, such as one after a language change, formats the kept number again
 * without recounting.
 */
#include "game/ui/hud/level_number_indicator.h"

#include <string>

#include "engine/core/string_format.h"
#include "framework/localization/localizator.h"
#include "game/data/the.h"

namespace game {

void LevelNumberIndicator::OnEnable() {
  TextComponentLocalizerBase::OnEnable();
  const PlayerProfile* profile = The::PlayerProfile();
  // With no profile the count is 0, so the label shows 1, or 0 with snowLevelMinusOne.
  const int played = profile != nullptr ? profile->CompletedLevelsCount() : 0;
  // Five completed levels give 6, or 5 with snowLevelMinusOne. The number is set before the
  // refresh below, which reads it.
  levelNumber = played + (snowLevelMinusOne ? 0 : 1);
  RefreshTextComponentText();
}

void LevelNumberIndicator::RefreshTextComponentText() {
  engine::TextLabel* label = levelNumberLabel.get();
  if (label == nullptr) return;
  // A translation comes with the number filled in; the default text still has its placeholder.
  const std::string number = std::to_string(levelNumber);
  const std::string text = framework::Localizator::Localize(indicatorTextFormat.Key(), indicatorTextFormat.DefaultText(), number);
  label->SetText(engine::Format(text, number));
}

}  // namespace game

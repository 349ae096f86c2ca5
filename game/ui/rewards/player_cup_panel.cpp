#include "game/ui/rewards/player_cup_panel.h"

#include "engine/core/log.h"
#include "engine/core/string_format.h"

namespace game {

const PlayerCupPanel::CupSetup* PlayerCupPanel::Find(int place) const {
  for (const CupSetup& setup : CupSetups)
    if (setup.Place == place) return &setup;
  return nullptr;
}

void PlayerCupPanel::SetPlace(int place) {
  const CupSetup* setup = Find(place);
  if (setup == nullptr) setup = Find(0);
  // A layout without the fallback entry still shows the place, with the default prefix and colour
  // and the cup it was authored with.
  static const CupSetup kUnset;
  if (setup == nullptr) {
    engine::Log::Error(engine::Format("[PlayerCupPanel] No cup set-up for place {0} and no fallback entry (Place 0)", place));
    setup = &kUnset;
  }
  if (placeText) {
    placeText->SetText(engine::Format(format, place, setup->Prefix));
    placeText->SetColor(setup->TextColor);
  }
  if (setup->CupSprite.empty()) return;
  if (cupImg) cupImg->SetSpriteName(setup->CupSprite);
  if (cupAnimator) cupAnimator->CurrencyImage = setup->CupSprite;
}

}  // namespace game

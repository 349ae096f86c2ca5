#include "game/flow/sound/race_sounds.h"

#include <string>
#include <string_view>

#include "framework/sound/sound_manager.h"
#include "game/data/the.h"

namespace game {
namespace {

constexpr std::string_view kRaceSoundFolders[] = {"Engine", "Car", "Obstacles", "VFX", "Race", "UI"};
// Eight cars' gear shifts and crashes with the obstacles' and effects' sounds at their peak.
constexpr int kRaceSoundObjects = 24;

}  // namespace

void PrepareRaceSounds() {
  framework::SoundManager* sounds = framework::SoundManager::Instance();
  if (sounds == nullptr) return;
  for (std::string_view folder : kRaceSoundFolders) sounds->PreloadClips(folder);
  // The race theme comes in at the start signal.
  if (const std::string& theme = The::GlobalGameParameters().RaceMusicTheme; !theme.empty()) sounds->GetClip(theme);
  sounds->ReserveSoundObjects(kRaceSoundObjects);
}

}  // namespace game

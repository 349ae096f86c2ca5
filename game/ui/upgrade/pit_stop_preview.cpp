#include "game/ui/upgrade/pit_stop_preview.h"

#include "game/ui/upgrade/recording_pit_stop_preview.h"

namespace game {

// Until the 3D pit-stop scene is connected here, the stand-in plays the tier-up on its own clock.
std::unique_ptr<IPitStopPreview> MakePitStopPreview() { return std::make_unique<RecordingPitStopPreview>(); }

}  // namespace game

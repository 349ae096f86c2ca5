#pragma once
// The in-game advertising SDK as the game calls it. It paints advert pictures onto billboards
// inside levels; in menu mode it pauses, so no impression is counted while the player is not
// racing. This stand-in keeps the mode and paints the advert picture each billboard names
// (advert_pictures.h), so a level shows where its billboards stand.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/renderer.h"
#include "engine/render/texture2d.h"

namespace sdk::ingame_ads {

class InGameAdsSdk {
 public:
  static bool IsMenuMode() { return s_MenuMode; }
  static void SetMenuMode(bool menuMode) { s_MenuMode = menuMode; }

 private:
  static inline bool s_MenuMode = false;
};

// The SDK's advert texture on a billboard: while it drives its renderer, the renderer's material
// shows the advert picture called `advert`. A name the SDK has no picture for is logged once and
// paints nothing: the billboard then shows its fixed picture.
class AdAnimatedTexture : public engine::Component {
 public:
  static constexpr const char* kShaderName = "Lit";

  engine::Ref<engine::Renderer> targetRenderer;
  std::string advert;

  bool DrivesRenderer() const { return drivesRenderer_; }
  // Off: the renderer keeps whatever it shows and the texture no longer paints it.
  void SetDrivesRenderer(bool drives);
  // The picture this billboard paints, or null when the SDK has none by that name.
  const std::shared_ptr<engine::Texture2D>& AdvertTexture();

  template <class V>
  void visit(V& v) {
    v("targetRenderer", targetRenderer);
    v("advert", advert);
  }

 protected:
  void OnEnable() override;

 private:
  void Paint();

  bool drivesRenderer_ = true;
  bool lookedUp_ = false;
  std::shared_ptr<engine::Texture2D> texture_;
};

// The SDK's statistics overlay on a billboard (impressions, fill): shown while enabled.
class AdStatsOverlay : public engine::Component {
 public:
  template <class V>
  void visit(V& /*v*/) {}
};

void RegisterInGameAdsComponents();

}  // namespace sdk::ingame_ads

#pragma once
// The in-game advertising SDK as the game calls it. It paints advert pictures onto billboards
// inside levels; in menu mode it pauses, so no impression is counted while the player is not
// racing. This stand-in keeps the mode and paints a picture generated from each billboard's
// colours, so a level shows where its billboards stand.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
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
// shows the advert picture (stripes of the billboard's two colours).
class AdAnimatedTexture : public engine::Component {
 public:
  static constexpr int kTextureSize = 32;
  static constexpr const char* kShaderName = "Lit";

  engine::Ref<engine::Renderer> targetRenderer;
  engine::Color advertColor{0.9f, 0.2f, 0.2f, 1.0f};
  engine::Color backgroundColor = engine::Color::white;

  bool DrivesRenderer() const { return drivesRenderer_; }
  // Off: the renderer keeps whatever it shows and the texture no longer paints it.
  void SetDrivesRenderer(bool drives);
  // The picture this billboard paints; made on first use.
  const std::shared_ptr<engine::Texture2D>& AdvertTexture();

  template <class V>
  void visit(V& v) {
    v("targetRenderer", targetRenderer);
    v("advertColor", advertColor);
    v("backgroundColor", backgroundColor);
  }

 protected:
  void OnEnable() override;

 private:
  void Paint();

  bool drivesRenderer_ = true;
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

#pragma once
// A billboard inside a level: the SDK's advert texture on one renderer, a fixed picture on another.
// While the remote switch allows adverts it shows the advert (and the statistics overlay when the
// developer menu asks for it); once the switch is off it shows its fixed picture and stops checking.
// A billboard whose advert the SDK does not have shows its fixed picture too.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/renderer.h"
#include "sdk/ingame_ads/ingame_ads_sdk.h"

namespace game {

class InGameAdTextureHandler : public engine::Component {
 public:
  engine::Ref<sdk::ingame_ads::AdAnimatedTexture> animTexture;
  engine::Ref<sdk::ingame_ads::AdStatsOverlay> animTextureStats;
  engine::Ref<engine::Renderer> fallbackMeshRend;
  engine::Ref<engine::Renderer> adMeshRend;

  // True: the fixed picture; false: the advert.
  void SetFallback(bool fallback);

  template <class V>
  void visit(V& v) {
    v("animTexture", animTexture);
    v("animTextureStats", animTextureStats);
    v("fallbackMeshRend", fallbackMeshRend);
    v("adMeshRend", adMeshRend);
  }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ShowStatsOverlay(bool show);
};

}  // namespace game

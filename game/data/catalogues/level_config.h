#pragma once
// One level: its level object, laps, opponents and environment lighting.
#include <string>

#include "engine/math/color.h"
#include "engine/render/render_settings.h"
#include "framework/values/value_override.h"

namespace game {

class LevelConfig {
 public:
  bool isTutorialLevel = false;
  bool bossLevel = false;
  int currencyAdsMultipier = 3;
  int bossPremiumAdsMultipier = 3;
  std::string levelPrefabName;  // under "LevelPrefabs/"
  int lapsNumber = 1;
  framework::IntValueOverride botsNumberOverride;
  // Our sky is one plain colour, so the level's sky material is that colour.
  engine::Color skyBoxMaterial{0.5f, 0.7f, 0.95f, 1.0f};
  engine::Color ambientColor{0.5f, 0.5f, 0.5f, 1.0f};
  std::string environmentReflections;  // cube map resource path; empty: the sky's own
  bool fogEnabled = false;
  engine::FogMode fogMode = engine::FogMode::Linear;
  engine::Color fogColor = engine::Color::white;
  float fogStartDistance = 50.0f;
  float fogEndDistance = 200.0f;

  // Sky, ambient colour, reflections and the fog switch; the other fog values only with fog on
  // (with fog off the last level's values stay).
  void ApplyLightingSettings() const;

  template <class V>
  void visit(V& v) {
    v("isTutorialLevel", isTutorialLevel);
    v("bossLevel", bossLevel);
    v("currencyAdsMultipier", currencyAdsMultipier);
    v("bossPremiumAdsMultipier", bossPremiumAdsMultipier);
    v("levelPrefabName", levelPrefabName);
    v("lapsNumber", lapsNumber);
    v("botsNumberOverride", botsNumberOverride);
    v("skyBoxMaterial", skyBoxMaterial);
    v("ambientColor", ambientColor);
    v("environmentReflections", environmentReflections);
    v("fogEnabled", fogEnabled);
    v("fogMode", fogMode);
    v("fogColor", fogColor);
    v("fogStartDistance", fogStartDistance);
    v("fogEndDistance", fogEndDistance);
  }
};

}  // namespace game

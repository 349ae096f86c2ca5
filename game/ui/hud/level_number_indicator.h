#pragma once
// "Level 6" over the race: the number of levels played plus one (plus none with
// `snowLevelMinusOne`), through the localized format; refreshed with every localized label.
#include "engine/core/object.h"
#include "engine/ui/text_label.h"
#include "framework/localization/localized_text.h"
#include "framework/localization/text_component_localizer.h"

namespace game {

class LevelNumberIndicator : public framework::TextComponentLocalizerBase {
 public:
  std::string LocalizationKey() const override { return indicatorTextFormat.Key(); }
  std::string DefaultText() const override { return indicatorTextFormat.DefaultText(); }
  void RefreshTextComponentText() override;

  void SetSnowLevelMinusOne(bool value) { snowLevelMinusOne = value; }

  template <class V>
  void visit(V& v) {
    v("indicatorTextFormat", indicatorTextFormat);
    v("levelNumberLabel", levelNumberLabel);
    v("snowLevelMinusOne", snowLevelMinusOne);
  }

 protected:
  void OnEnable() override;

 private:
  framework::LocalizedText indicatorTextFormat{"level_number_indicator", "Level {0}"};
  engine::Ref<engine::TextLabel> levelNumberLabel;
  bool snowLevelMinusOne = false;
  int levelNumber = 0;
};

}  // namespace game

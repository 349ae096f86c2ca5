#pragma once
// The player's place after a common race: "4 th" in the place's colour beside its cup. Places
// without a set-up of their own take the fallback entry (Place 0).
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "framework/ui/currency_animator.h"

namespace game {

class PlayerCupPanel : public engine::Component {
 public:
  struct CupSetup {
    int Place = 0;  // 0: the fallback entry
    std::string Prefix = "th";
    std::string CupSprite;  // a sprite of the game's atlas
    engine::Color TextColor = engine::Color::white;

    template <class V>
    void visit(V& v) {
      v("Place", Place);
      v("Prefix", Prefix);
      v("CupSprite", CupSprite);
      v("TextColor", TextColor);
    }
  };

  void SetPlace(int place);
  const std::vector<CupSetup>& cupSetups() const { return CupSetups; }
  void SetCupSetups(std::vector<CupSetup> setups) { CupSetups = std::move(setups); }

  template <class V>
  void visit(V& v) {
    v("format", format);
    v("placeText", placeText);
    v("cupImg", cupImg);
    v("cupAnimator", cupAnimator);
    v("CupSetups", CupSetups);
  }

 private:
  const CupSetup* Find(int place) const;

  std::string format = "{0} {1}";
  engine::Ref<engine::TextLabel> placeText;
  engine::Ref<engine::Image> cupImg;
  engine::Ref<framework::CurrencyAnimator> cupAnimator;
  std::vector<CupSetup> CupSetups;
};

}  // namespace game

#pragma once
// The player's place in the race with its ordinal suffix ("3 rd"), following the standings while
// enabled.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text_label.h"

namespace game {

class PlayerPlaceIndicator : public engine::Component {
 public:
  void SetPlace(int place);
  void SetPlaceText(engine::Ref<engine::TextLabel> label) { placeText = std::move(label); }

  template <class V>
  void visit(V& v) {
    v("format", format);
    v("placeText", placeText);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string format = "{0} {1}";
  engine::Ref<engine::TextLabel> placeText;
};

}  // namespace game

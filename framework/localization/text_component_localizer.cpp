#include "framework/localization/text_component_localizer.h"

#include <algorithm>

namespace framework {

void TextComponentLocalizerBase::ForceUpdateAll() {
  // A refresh may enable or disable other localizers; walk the list as it was.
  const std::vector<TextComponentLocalizerBase*> localizers = activeLocalizers_;
  for (TextComponentLocalizerBase* localizer : localizers) localizer->RefreshTextComponentText();
}

void TextComponentLocalizerBase::OnEnable() { activeLocalizers_.push_back(this); }

void TextComponentLocalizerBase::OnDisable() {
  const auto it = std::find(activeLocalizers_.begin(), activeLocalizers_.end(), this);
  if (it != activeLocalizers_.end()) activeLocalizers_.erase(it);
}

}  // namespace framework

#pragma once
// Localizers: components that write a localized text into a text label when enabled, and again on
// ForceUpdateAll after the language changes.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text_label.h"
#include "framework/localization/localized_text.h"

namespace framework {

class ITextComponentLocalizer {
 public:
  virtual ~ITextComponentLocalizer() = default;
  virtual std::string LocalizationKey() const = 0;
  virtual std::string DefaultText() const = 0;
  virtual void RefreshTextComponentText() = 0;
};

class TextComponentLocalizerBase : public engine::Component, public ITextComponentLocalizer {
 public:
  // The enabled localizers, in the order they were enabled.
  static const std::vector<TextComponentLocalizerBase*>& ActiveLocalizers() { return activeLocalizers_; }
  // Refreshes every enabled localizer, in list order.
  static void ForceUpdateAll();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline std::vector<TextComponentLocalizerBase*> activeLocalizers_;
};

// A localizer over a label of type T (the engine's text label).
template <typename T>
class TextLocalizerBase : public TextComponentLocalizerBase {
 public:
  LocalizedText localizedText;
  engine::Ref<T> textComponent;

  T* TextComponent() const { return textComponent.get(); }

  template <class V>
  void visit(V& v) {
    v("localizedText", localizedText);
    v("textComponent", textComponent);
  }
  std::string LocalizationKey() const override { return localizedText.Key(); }
  std::string DefaultText() const override { return localizedText.DefaultText(); }
  void RefreshTextComponentText() override { SetTextComponentText(localizedText.GetLocalizedText()); }

  std::string TextComponentText() const { return textComponent->text(); }
  void SetTextComponentText(std::string text) { textComponent->SetText(std::move(text)); }

 protected:
  void OnEnable() override {
    TextComponentLocalizerBase::OnEnable();
    RefreshTextComponentText();
  }
};

class UITextLocalizer final : public TextLocalizerBase<engine::TextLabel> {};
// The engine's one label also draws styled (rich) text.
class StyledTextLocalizer final : public TextLocalizerBase<engine::TextLabel> {};

// Marks a label whose text is not localized.
class LocalizatorIgnore final : public engine::Component {};

}  // namespace framework

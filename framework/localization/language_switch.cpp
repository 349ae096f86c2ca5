/*
 * Carries a language change through the SDK, the fonts and the visible texts, in that order.
 */
#include "framework/localization/language_switch.h"

#include "engine/ui/text/font_library.h"
#include "framework/localization/text_component_localizer.h"
#include "sdk/publisher/zunder.h"

namespace framework {

namespace {
engine::CjkFace CjkFaceFor(sdk::publisher::ZunderLanguage language) {
  using L = sdk::publisher::ZunderLanguage;
  switch (language) {
    case L::Korean: return engine::CjkFace::Korean;
    case L::ChineseSimplified: return engine::CjkFace::SimplifiedChinese;
    // Every other language, including those without CJK text, gets the Japanese face.
    default: return engine::CjkFace::Japanese;
  }
}
}  // namespace

void ChangeLanguage(sdk::publisher::ZunderLanguage language) {
  sdk::publisher::Zunder::ChangeLanguage(language);
  engine::FontLibrary::Instance().SetCjkFace(CjkFaceFor(language));
  // Comes last, since localizers fetch their texts from the SDK, which must already be on the new
  // language.
  TextComponentLocalizerBase::ForceUpdateAll();
}

}  // namespace framework

#pragma once
// A label showing the localized name of a spec.
#include "framework/localization/enum_localization_binder.h"
#include "game/data/types/spec.h"

namespace game {

class SpecEnumLocalizationToStyledTextBinder final : public framework::EnumLocalizationToStyledTextBinder<Spec> {};

}  // namespace game

#pragma once
// Switches the language the player reads: the publisher SDK's tables, the CJK face the font
// fallback uses (one glyph set per region), and every text a localizer shows right now. Texts of
// disabled localizers follow when they are next enabled.
#include "sdk/publisher/zunder_config.h"

namespace framework {

void ChangeLanguage(sdk::publisher::ZunderLanguage language);

}  // namespace framework

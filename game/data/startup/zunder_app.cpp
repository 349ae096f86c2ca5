/*
 * Hands the publisher SDK the Android app key from the build settings, in a local configuration
 * otherwise left at its defaults.
 */
#include "game/data/startup/zunder_app.h"

#include "sdk/publisher/publisher_build_settings.h"
#include "sdk/publisher/zunder.h"

namespace game {

namespace build = sdk::publisher::build;

std::string_view ZunderApp::AndroidAppKey() { return build::kAndroidAppKey; }

void ZunderApp::init() {
  sdk::publisher::ZunderConfig config;
  config.appKey = AndroidAppKey();
  sdk::publisher::Zunder::Initialize(config);
}

}  // namespace game

#pragma once
// The game's fixed numbers and resource folders, and the screen shape of the run.
namespace game {

class Constants {
 public:
  static constexpr int ReferenceScreenWidth = 1080;
  static constexpr int ReferenceScreenHeight = 1920;
  static constexpr float DefaultScreenAspect = 0.5625f;        // width / height
  static constexpr float DefaultHeightToWidthRatio = 1.7777778f;  // height / width
  static constexpr int NumberOfEngineLayers = 32;
  static constexpr float RaceTrackShadowMapUnitsPerPixel = 0.5f;
  static constexpr const char* ParametersFolderPath = "Parameters/";
  static constexpr const char* CarBodiesPath = "CarBody/";
  static constexpr const char* PlayerCarPath = "PlayerCar";
  static constexpr const char* OpponentCarsFolderPath = "OpponentCars/";
  static constexpr const char* LevelPrefabsFolderPath = "LevelPrefabs/";
  static constexpr const char* VFXResourcesFolderPath = "VFX/";

  // Screen height / width and width / height, taken at the first use once the screen has a size
  // and kept for the run. Before that (no size yet) the 9:16 reference values are returned.
  static float ActualScreenHeightToWidthFactor();
  static float ActualScreenAspect();

  // Shader property ID of "_Color".
  static int ColorPropertyID();
  // Engine layers of the upgrade-screen and garage previews.
  static int PitstopSceneLayer();
  static int GarageSceneLayer();

  // The fixed physics step once the device tier has set it (CacheConstants).
  static float DefaultFixedDeltaTime();
  // Keeps the current fixed step and, when the screen has a size, its shape.
  static void CacheConstants();
};

}  // namespace game

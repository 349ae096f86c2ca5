#pragma once
// What the offer window and the car reveal ask of their 3D preview scenes. The scenes themselves
// (loading, cameras, render textures) belong to the rendering side; a window holds one through
// this seam and shows its texture in its preview RawImage. Without a preview the windows work
// alike, with an empty image.
#include <functional>
#include <vector>

namespace game {

class CarTier;

class IPreviewScene {
 public:
  virtual ~IPreviewScene() = default;
  virtual bool IsLoaded() const = 0;
  // Calls `onLoaded` once the scene is up (at once when it already is).
  virtual void Load(std::function<void()> onLoaded) = 0;
  virtual void SetRenderingEnabled(bool enabled) = 0;
};

// The offer's scene of the offered cars.
class IShopPreviewScene : public IPreviewScene {
 public:
  virtual void SetCars(const std::vector<int>& carIds) = 0;
};

// The car as the player will have it: its base tier with the selected skin, tyres and neon.
struct CarRevealLook {
  int carId = 0;
  const CarTier* tier = nullptr;
  int skinId = 0;
  int tireId = 0;
  int neonId = 0;
};

// The reveal's single-object scene: the spawned car is inert and drawn on the garage layer.
class ICarRevealPreviewScene : public IPreviewScene {
 public:
  virtual void ShowCar(const CarRevealLook& look) = 0;
};

}  // namespace game

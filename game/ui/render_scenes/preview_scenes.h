#pragma once
// The game's preview scenes, loaded by name next to the main scene (RenderSceneLoader): each is one
// root with its RenderScene, camera, light, floor and cars, on the layer its camera films.
//  - "ShopPreview": the car offer's two car slots, one over each cell (ShopRenderScene),
//    "PitstopRender".
//  - "CarRevealPreview", "GaragePreview": one car on a turntable floor with a soft shadow
//    (SingleObjectRenderScene), "GarageRender".
//  - "PitStopPreview": the upgrade window's pit stop with its tier-up animation
//    (PitStopRenderScene), "PitstopRender"; it films the screen behind the UI.
//  - "GarageThumbnailsPreview": item thumbnails (MultiObjectRenderScene) over the sub-scene
//    template "RenderScenes/ThumbnailSubScene".
namespace game {

inline constexpr const char* kShopPreviewScene = "Scenes/Previews/ShopPreview.scene";
inline constexpr const char* kCarRevealPreviewScene = "Scenes/Previews/CarRevealPreview.scene";
inline constexpr const char* kGaragePreviewScene = "Scenes/Previews/GaragePreview.scene";
inline constexpr const char* kPitStopPreviewScene = "Scenes/Previews/PitStopPreview.scene";
inline constexpr const char* kGarageThumbnailsPreviewScene = "Scenes/Previews/GarageThumbnailsPreview.scene";

// The component types of the preview scenes and their loaders, for templates.
void RegisterRenderSceneComponents();
// The component types, the car templates and, in the current engine, the scenes' builders.
// Calling again changes nothing.
void RegisterRenderScenes();

}  // namespace game

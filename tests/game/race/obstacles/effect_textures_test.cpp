// The effects' particle shapes: each a distinct soft or solid shape, clear at its corners, made
// once; and every effect template draws its particles with one of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture2d.h"
#include "engine/resources/resource_store.h"
#include "engine/resources/template.h"
#include "game/race/obstacles/obstacle_effects.h"
#include "game/race/obstacles/particle_textures.h"
#include "tests/engine/resources/asset_folder.h"
#include "tests/framework/framework_test.h"

namespace {

using game::ParticleTexture;

// A summary of a texture's alpha, which lets the shapes be compared by outline and weight without
// fixing exact pixels.
struct Coverage {
  float total = 0.0f;    // summed alpha, 0..1 per pixel
  float centre = 0.0f;   // alpha at the middle
  float corner = 0.0f;   // the largest alpha at the four corners
  int wide = 0, tall = 0;  // pixels above half alpha on the middle row and column
};

// Reads only alpha and assumes a square texture of the shared particle size; a texture of another
// size would be sampled in the wrong places.
Coverage Measure(const engine::Texture2D& texture) {
  Coverage c;
  const int n = game::kParticleTextureSize;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) c.total += texture.GetPixel(x, y).a / 255.0f;
  c.centre = texture.GetPixel(n / 2, n / 2).a / 255.0f;
  // The two loops pair 0 and n - 1 both ways, which visits the four corners. Keeping the largest
  // alpha means one visible corner is enough to fail the check.
  for (int corner : {0, n - 1})
    for (int other : {0, n - 1}) c.corner = std::max(c.corner, texture.GetPixel(corner, other).a / 255.0f);
  for (int i = 0; i < n; ++i) {
    // Alpha is a byte, so above 127 means at least half opaque. Counting along the middle row
    // gives the width of the solid part, and along the middle column its height.
    c.wide += texture.GetPixel(i, n / 2).a > 127 ? 1 : 0;
    c.tall += texture.GetPixel(n / 2, i).a > 127 ? 1 : 0;
  }
  return c;
}

TEST(ParticleTexturesTest, EachShapeIsOpaqueInTheMiddleClearAtTheCornersAndMadeOnce) {
  const int n = game::kParticleTextureSize;
  const float area = static_cast<float>(n * n);
  // The shapes are listed by hand, so a new one is tested only once it is added here.
  for (ParticleTexture shape : {ParticleTexture::SoftDot, ParticleTexture::SparkStreak, ParticleTexture::SmokePuff,
                                ParticleTexture::DebrisChunk}) {
    SCOPED_TRACE(static_cast<int>(shape));
    const auto& texture = game::ParticleTextureImage(shape);
    ASSERT_NE(nullptr, texture);
    // A second request must give the same object, which shows that the image is kept and not drawn
    // again.
    EXPECT_EQ(texture.get(), game::ParticleTextureImage(shape).get());
    // The material must use that very image too, not a second copy of it.
    EXPECT_EQ(texture, game::ParticleMaterial(shape)->mainTexture());
    const Coverage c = Measure(*texture);
    EXPECT_GT(c.centre, 0.5f);
    EXPECT_LT(c.corner, 0.05f);
    // Two percent of full coverage is low enough for a thin streak, yet fails a texture with
    // little more than a lit centre.
    EXPECT_GT(c.total, area * 0.02f);
  }
  const Coverage dot = Measure(*game::ParticleTextureImage(ParticleTexture::SoftDot));
  const Coverage streak = Measure(*game::ParticleTextureImage(ParticleTexture::SparkStreak));
  const Coverage chunk = Measure(*game::ParticleTextureImage(ParticleTexture::DebrisChunk));
  EXPECT_GT(streak.tall, streak.wide * 3) << "a streak is a thin line";
  // One pixel of difference is allowed for rounding at the half-alpha edge.
  EXPECT_NEAR(dot.wide, dot.tall, 1) << "a dot is round";
  EXPECT_GT(chunk.total, dot.total) << "a chunk is solid, a dot fades out";
}

class EffectTemplatesTest : public test::FrameworkTest {
 protected:
  // The asset folder is a member, so it is already in place when the effects are registered here,
  // and the templates are registered before a test loads one.
  EffectTemplatesTest() { game::RegisterObstacleEffects(); }
  test::AssetFolder assets;
};

TEST_F(EffectTemplatesTest, EveryEffectDrawsItsParticlesWithAShapedMaterial) {
  struct Case {
    const char* name;
    ParticleTexture shape;
  };
  // Five effects share four shapes: dust uses the same puff as smoke.
  const Case cases[] = {{"Explosion", ParticleTexture::SoftDot}, {"Sparks", ParticleTexture::SparkStreak},
                        {"Smoke", ParticleTexture::SmokePuff}, {"Debris", ParticleTexture::DebrisChunk},
                        {"Dust", ParticleTexture::SmokePuff}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::TemplateHandle effect = engine::ResourceStore::Current().Load<engine::Template>(std::string("VFX/") + c.name);
    ASSERT_NE(nullptr, effect);
    engine::GameObject* instance = effect->Instantiate(nullptr);
    const std::vector<engine::ParticleSystem*> sprays = instance->GetComponentsInChildren<engine::ParticleSystem>(true);
    // Stops the test here if there are too few systems, because the direction checks below index
    // the first two.
    ASSERT_GE(sprays.size(), 2u) << "a burst spreads: a system only emits along its forward";
    // Compares with the shared material itself, so a system holding its own look-alike material
    // fails.
    for (const engine::ParticleSystem* spray : sprays) EXPECT_EQ(game::ParticleMaterial(c.shape), spray->material());
    // A dot product under 0.9 means the two directions are more than about 26 degrees apart.
    EXPECT_LT(engine::Vector3::Dot(sprays[0]->transform().forward(), sprays[1]->transform().forward()), 0.9f);
    // Above 0.99 keeps the direction within about 8 degrees of vertical. The order of the systems
    // matters, as index 0 must be the upward one.
    EXPECT_GT(sprays[0]->transform().forward().y, 0.99f) << "the first throws straight up";
  }
}

}  // namespace

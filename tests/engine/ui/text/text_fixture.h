#pragma once
// A fresh engine, the real asset roots (the fonts are copied there by the build) and a fresh font
// library for each test.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/resources/resource_store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/font_library.h"
#include "engine/ui/text_label.h"
#include "tests/support/engine_fixture.h"

namespace test {

class TextTest : public EngineTest {
 protected:
  explicit TextTest(int atlasPageSize = 1024) { engine::FontLibrary::Reset(atlasPageSize); }
  ~TextTest() override {
    engine.Shutdown();
    engine::FontLibrary::Reset();
  }

  engine::TextLabel* Label(const std::string& text, engine::Vector2 size = {400.0f, 100.0f}) {
    engine::GameObject* object = engine::GameObject::Create("Label");
    object->AddComponent<engine::RectTransform>()->SetSizeDelta(size);
    auto* label = object->AddComponent<engine::TextLabel>();
    label->SetText(text);
    return label;
  }

  // The code points drawn by the first line, left to right.
  static std::vector<uint32_t> VisualClusters(const engine::TextLayout& layout) {
    std::vector<uint32_t> clusters;
    for (const engine::LaidGlyph& glyph : layout.glyphs) clusters.push_back(glyph.cluster);
    return clusters;
  }

  engine::ResourceStore store{engine::AssetRoots::Find()};
};

}  // namespace test

#pragma once
// A screen with scripted touches (the UI fixture) plus the framework's ticker and layers.
#include "tests/engine/ui/ui_fixture.h"
#include "tests/framework/framework_test.h"

namespace test {

class WidgetsTest : public UiTest {
 protected:
  FrameworkLayers layers;
};

}  // namespace test

// The rectangle builder moved out of UiTest; the widget tests call it unqualified.
using test::MakeRect;

/*
 * Keeps one global settings record, which Reset overwrites in place, so references from Current
 * stay valid.
 */
#include "engine/render/render_settings.h"

namespace engine {

namespace {
RenderSettings g_current;
}

RenderSettings& RenderSettings::Current() { return g_current; }

void RenderSettings::Reset() { g_current = RenderSettings{}; }

}  // namespace engine

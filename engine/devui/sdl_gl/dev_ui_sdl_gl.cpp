/*
 * Connects the overlay to an SDL window with OpenGL ES 3. The GL context must be current on
 * construction, as the backends are set up against it. Events go in through ProcessEvent, and
 * Render then runs a complete ImGui frame.
 */
#include "engine/devui/sdl_gl/dev_ui_sdl_gl.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "engine/devui/dev_ui.h"

namespace engine {

DevUiSdlGl::DevUiSdlGl(SDL_Window* window, float dpiScale) {
  DevUi::EnsureContext(dpiScale);
  ImGui_ImplSDL2_InitForOpenGL(window, SDL_GL_GetCurrentContext());
  ImGui_ImplOpenGL3_Init("#version 300 es");
}

DevUiSdlGl::~DevUiSdlGl() {
  // The backends go first, since their shutdown still uses the ImGui context.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  DevUi::DestroyContext();
}

bool DevUiSdlGl::ProcessEvent(const SDL_Event& event) {
  ImGui_ImplSDL2_ProcessEvent(&event);
  // ImGui updates these capture flags in NewFrame, so they reflect the last rendered frame.
  const ImGuiIO& io = ImGui::GetIO();
  switch (event.type) {
    // Only presses are taken: releases and moves always reach the game, so no finger stays down.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN: return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_TEXTINPUT: return io.WantCaptureKeyboard;
    default: return false;
  }
}

void DevUiSdlGl::Render() {
  // Both backends prepare their part, such as display size and time step, before ImGui::NewFrame
  // uses it.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  DevUi::DrawWindows();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine

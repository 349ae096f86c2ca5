/*
 * Turns crosses and rectangles into debug lines with the caller's colour and duration, and writes
 * strings to the log as a single message. Both rectangles go through DrawQuad and differ only in
 * the world axis that takes the second half size.
 */
#include "game/devtools/my_debug_tools.h"

#include "engine/render/debug_lines.h"

namespace game {

void MyDebugTools::DrawCross(engine::Vector3 point, float lineLength, engine::Color color, float duration) {
  engine::DebugLines::Add(point + engine::Vector3::up * lineLength, point - engine::Vector3::up * lineLength, color, duration);
  engine::DebugLines::Add(point + engine::Vector3::left * lineLength, point - engine::Vector3::left * lineLength, color, duration);
}

namespace {
// Corners: a = (-x, -y), b = (+x, -y), c = (+x, +y), d = (-x, +y) in the rectangle's own axes.
void DrawQuad(engine::Vector3 center, engine::Vector3 axisX, engine::Vector3 axisY, engine::Color color, float duration) {
  // The axes are half sides: around the origin, (2, 0, 0) and (0, 1, 0) give a = (-2, -1, 0) and c
  // = (2, 1, 0).
  const engine::Vector3 a = center - axisX - axisY, b = center + axisX - axisY, c = center + axisX + axisY,
                        d = center - axisX + axisY;
  engine::DebugLines::Add(a, d, color, duration);  // left
  engine::DebugLines::Add(b, c, color, duration);  // right
  engine::DebugLines::Add(d, c, color, duration);  // top
  engine::DebugLines::Add(a, b, color, duration);  // bottom
}
}  // namespace

void MyDebugTools::DrawRect(engine::Vector3 center, engine::Vector2 halfSize, engine::Color color, float duration) {
  DrawQuad(center, {halfSize.x, 0.0f, 0.0f}, {0.0f, halfSize.y, 0.0f}, color, duration);
}

void MyDebugTools::DrawXZRect(engine::Vector3 center, engine::Vector2 halfSizeXZ, engine::Color color, float duration) {
  DrawQuad(center, {halfSizeXZ.x, 0.0f, 0.0f}, {0.0f, 0.0f, halfSizeXZ.y}, color, duration);
}

void MyDebugTools::DebugStringChars(std::string_view s) {
  std::string message;
  for (size_t i = 0; i < s.size(); ++i) {
    if (i > 0) message += '\n';
    message += s[i];
    message += "  ";
    // A plain char may be signed; the cast keeps byte 0xE9 at 233 instead of -23. The walk goes
    // byte by byte, so a multi-byte UTF-8 character takes several lines.
    message += std::to_string(static_cast<int>(static_cast<unsigned char>(s[i])));
  }
  engine::Log::Info(message);
}

void MyDebugTools::DebugStrings(const std::vector<std::string>& stringsArray) { DebugCollection(stringsArray, false); }

}  // namespace game

/*
 * Converts world bounds to a transform's local space, and UTF-16 strings to bytes and back in a
 * byte order that does not depend on the machine.
 */
#include "framework/utils/value_extensions.h"

#include <stdexcept>

#include "engine/math/scalar.h"

namespace framework {

engine::Bounds InverseTransformBounds(const engine::Transform& transform, const engine::Bounds& worldBounds) {
  const engine::Vector3 e = worldBounds.extents;
  const engine::Vector3 axes[] = {transform.InverseTransformDirection({e.x, 0.0f, 0.0f}),
                                  transform.InverseTransformDirection({0.0f, e.y, 0.0f}),
                                  transform.InverseTransformDirection({0.0f, 0.0f, e.z})};
  engine::Vector3 extents;
  // Summing absolute components gives the half-size of the box around the turned one: half-sizes
  // of 1 turned by 45 degrees in a plane give 0.71 + 0.71 = 1.41 on each of its two axes.
  for (const engine::Vector3& axis : axes) {
    extents.x += engine::Mathf::Abs(axis.x);
    extents.y += engine::Mathf::Abs(axis.y);
    extents.z += engine::Mathf::Abs(axis.z);
  }
  return {transform.InverseTransformPoint(worldBounds.center), extents};
}

std::vector<uint8_t> GetBytes(const std::u16string& str) {
  std::vector<uint8_t> bytes;
  bytes.reserve(str.size() * 2);
  for (char16_t unit : str) {
    // The unit 0x20AC becomes the bytes AC, 20.
    bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
  return bytes;
}

std::u16string GetString(const std::vector<uint8_t>& bytes) {
  // The loop below reads bytes in pairs, so an odd count would read past the end.
  if (bytes.size() % 2 != 0) throw std::invalid_argument("GetString: the byte count must be even.");
  std::u16string str;
  str.reserve(bytes.size() / 2);
  for (size_t i = 0; i < bytes.size(); i += 2) str.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
  return str;
}

}  // namespace framework

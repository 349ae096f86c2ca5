/*
 * Converts colours to and from hue, saturation and value, and to and from hex text. The hue circle
 * is split into six sectors in both directions, and hex text passes through Color32.
 */
#include "engine/math/color.h"

namespace engine {

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
  const float max = Mathf::Max(c.r, Mathf::Max(c.g, c.b));
  const float min = Mathf::Min(c.r, Mathf::Min(c.g, c.b));
  const float delta = max - min;
  v = max;
  s = max > 0.0f ? delta / max : 0.0f;
  // Greys have no hue, so 0 is reported before delta is used as a divisor.
  if (delta <= 0.0f) {
    h = 0.0f;
    return;
  }
  float sector;
  // The largest component picks the base sector, 0, 2 or 4, and the other two shift it by up to
  // one. For (1, 0, 0.5) the sector is -0.5, which wraps to a hue of about 0.917.
  if (max == c.r) {
    sector = (c.g - c.b) / delta;
  } else if (max == c.g) {
    sector = 2.0f + (c.b - c.r) / delta;
  } else {
    sector = 4.0f + (c.r - c.g) / delta;
  }
  h = Mathf::Repeat(sector / 6.0f, 1.0f);
  if (h >= 1.0f) h = 0.0f;
}

Color Color::HSVToRGB(float h, float s, float v) {
  const float scaled = Mathf::Repeat(h, 1.0f) * 6.0f;
  // The cap keeps a product that rounds up to 6 in the last sector. Hue 0.25 scales to 1.5, so
  // sector 1 with f 0.5, and full saturation and value give (0.5, 1, 0).
  const int sector = Mathf::Min(static_cast<int>(scaled), 5);
  const float f = scaled - static_cast<float>(sector);
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  switch (sector) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool TryParseHex(std::string_view text, Color& out) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return false;
  // Six digits leave the last byte at 255, which is opaque.
  std::uint8_t bytes[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int hi = HexDigit(text[i]);
    const int lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  out = Color32{bytes[0], bytes[1], bytes[2], bytes[3]}.ToColor();
  return true;
}

std::string ToHex(Color c, bool withAlpha) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const Color32 c32 = Color32::From(c);
  const std::uint8_t bytes[4] = {c32.r, c32.g, c32.b, c32.a};
  std::string text = "#";
  for (int i = 0; i < (withAlpha ? 4 : 3); ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0xF];
  }
  return text;
}

}  // namespace engine

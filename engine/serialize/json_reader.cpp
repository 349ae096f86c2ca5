#include "engine/serialize/json_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Bytes that stand for themselves inside a string: printable ASCII but '"' and '\'.
constexpr std::array<bool, 256> kPlainStringBytes = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
  return plain;
}();

constexpr bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void AppendUtf8(std::string& out, uint32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

// Up to 18 digits a whole number fits int64 with its sign and the digits' integer never overflows.
constexpr std::ptrdiff_t kExactDigits = 18;
constexpr uint64_t kExactDoubleInteger = uint64_t{1} << 53;
constexpr std::ptrdiff_t kExactPowersOfTen = 22;
constexpr std::array<double, kExactPowersOfTen + 1> kPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Objects up to this size look for a repeated key pair by pair; larger ones sort key hashes.
constexpr size_t kPairwiseKeyCheckLimit = 16;

class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {
    values_.reserve(64);
  }

  int depth() const { return depth_; }

  bool Read(Json& out) {
    SkipSpace();
    for (;;) {
      switch (StartValue()) {
        case Start::Failed: return false;
        case Start::Opened: continue;  // the first element (or member, key read) comes next
        case Start::Complete: break;
      }
      // A value is complete: close what it completes, then move to the next element or member.
      for (bool next = false; !next;) {
        SkipSpace();
        if (open_.empty()) {
          if (p_ != end_) return false;
          out = std::move(values_.back());
          return true;
        }
        if (p_ == end_) return false;
        const char c = *p_++;
        if (c == ',') {
          SkipSpace();
          if (open_.back().isObject && !ReadKey()) return false;
          next = true;
        } else if (c == (open_.back().isObject ? '}' : ']')) {
          Close();
        } else {
          return false;
        }
      }
    }
  }

 private:
  enum class Start { Failed, Opened, Complete };

  // An object or array still open: its elements so far are values_[firstValue...], an object's
  // keys keys_[firstKey...].
  struct Open {
    bool isObject;
    size_t firstValue;
    size_t firstKey;
  };

  void SkipSpace() {
    const char* p = p_;  // local: see ReadNumber
    while (p != end_ && IsSpace(*p)) ++p;
    p_ = p;
  }

  bool Literal(std::string_view word) {
    if (static_cast<size_t>(end_ - p_) < word.size() || std::memcmp(p_, word.data(), word.size()) != 0)
      return false;
    p_ += word.size();
    return true;
  }

  Start StartValue() {
    if (p_ == end_) return Start::Failed;
    switch (*p_) {
      case '{':
        ++p_;
        Nest();
        SkipSpace();
        if (p_ != end_ && *p_ == '}') {
          ++p_;
          values_.emplace_back(Json::value_t::object);
          return Start::Complete;
        }
        open_.push_back({true, values_.size(), keys_.size()});
        return ReadKey() ? Start::Opened : Start::Failed;
      case '[':
        ++p_;
        Nest();
        SkipSpace();
        if (p_ != end_ && *p_ == ']') {
          ++p_;
          values_.emplace_back(Json::value_t::array);
          return Start::Complete;
        }
        open_.push_back({false, values_.size(), keys_.size()});
        return Start::Opened;
      case '"': {
        std::string_view text;
        if (!ReadString(text)) return Start::Failed;
        values_.emplace_back(std::string(text));
        return Start::Complete;
      }
      case 't':
        if (!Literal("true")) return Start::Failed;
        values_.emplace_back(true);
        return Start::Complete;
      case 'f':
        if (!Literal("false")) return Start::Failed;
        values_.emplace_back(false);
        return Start::Complete;
      case 'n':
        if (!Literal("null")) return Start::Failed;
        values_.emplace_back(nullptr);
        return Start::Complete;
      default: return ReadNumber() ? Start::Complete : Start::Failed;
    }
  }

  // One more object or array inside those open.
  void Nest() {
    if (depth_ >= 0) depth_ = std::max(depth_, static_cast<int>(open_.size()) + 1);
  }

  // A member's key and its ':'; leaves p_ on the value.
  bool ReadKey() {
    if (p_ == end_ || *p_ != '"') return false;
    std::string_view key;
    if (!ReadString(key)) return false;
    SkipSpace();
    if (p_ == end_ || *p_ != ':') return false;
    ++p_;
    SkipSpace();
    // A key with escapes was decoded into buffer_, which the next string reuses: keep a copy.
    if (key.data() == buffer_.data()) key = escapedKeys_.emplace_back(key);
    keys_.push_back(key);
    return true;
  }

  // From the opening quote; `out` is the text itself when it has no escapes, else the decoded
  // text in buffer_ (valid until the next string).
  bool ReadString(std::string_view& out) {
    const char* run = ++p_;  // bytes not yet copied to buffer_ once an escape was seen
    bool escaped = false;
    for (;;) {
      const char* p = p_;  // local: see ReadNumber
      while (p != end_ && kPlainStringBytes[static_cast<unsigned char>(*p)]) ++p;
      p_ = p;
      if (p_ == end_) return false;
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        if (escaped) {
          buffer_.append(run, p_);
          out = buffer_;
        } else {
          out = std::string_view(run, static_cast<size_t>(p_ - run));
        }
        ++p_;
        return true;
      }
      if (c == '\\') {
        if (!escaped) buffer_.clear();
        escaped = true;
        buffer_.append(run, p_);
        if (!ReadEscape()) return false;
        run = p_;
      } else if (c < 0x80 || !SkipUtf8Sequence()) {
        return false;  // a control character or a byte sequence that is not UTF-8
      }
    }
  }

  // One well-formed UTF-8 sequence of two to four bytes, as RFC 3629 allows them.
  bool SkipUtf8Sequence() {
    const auto lead = static_cast<unsigned char>(*p_);
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    int length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;   // no overlong forms
      if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;   // no overlong forms
      if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
      return false;
    }
    if (end_ - p_ < length) return false;
    for (int i = 1; i < length; ++i) {
      const auto byte = static_cast<unsigned char>(p_[i]);
      if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xBF)) return false;
    }
    p_ += length;
    return true;
  }

  // Four hex digits after "\u" at p_; -1 when they are not there.
  int ReadCodeUnit() {
    if (end_ - p_ < 6 || p_[0] != '\\' || p_[1] != 'u') return -1;
    int unit = 0;
    for (int i = 2; i < 6; ++i) {
      const int digit = HexValue(p_[i]);
      if (digit < 0) return -1;
      unit = unit * 16 + digit;
    }
    p_ += 6;
    return unit;
  }

  // From the backslash; appends the character to buffer_. A high surrogate must be followed by a
  // low one; a low one alone is refused.
  bool ReadEscape() {
    if (end_ - p_ < 2) return false;
    char plain = 0;
    switch (p_[1]) {
      case '"': plain = '"'; break;
      case '\\': plain = '\\'; break;
      case '/': plain = '/'; break;
      case 'b': plain = '\b'; break;
      case 'f': plain = '\f'; break;
      case 'n': plain = '\n'; break;
      case 'r': plain = '\r'; break;
      case 't': plain = '\t'; break;
      case 'u': {
        const int unit = ReadCodeUnit();
        if (unit < 0 || (unit >= 0xDC00 && unit <= 0xDFFF)) return false;
        if (unit < 0xD800 || unit > 0xDBFF) {
          AppendUtf8(buffer_, static_cast<uint32_t>(unit));
          return true;
        }
        const int lowUnit = ReadCodeUnit();
        if (lowUnit < 0xDC00 || lowUnit > 0xDFFF) return false;
        AppendUtf8(buffer_, 0x10000 + ((static_cast<uint32_t>(unit) - 0xD800) << 10) +
                                (static_cast<uint32_t>(lowUnit) - 0xDC00));
        return true;
      }
      default: return false;
    }
    buffer_ += plain;
    p_ += 2;
    return true;
  }

  // RFC 8259's number, typed as nlohmann types it: a whole number is unsigned when not negative,
  // signed when negative, and a double when it does not fit; a fraction or exponent makes a double.
  bool ReadNumber() {
    // A local cursor: the compiler must assume a char read may alias the member.
    const char* const start = p_;
    const char* p = p_;
    const bool negative = *p == '-';
    if (negative) ++p;
    if (p == end_ || !IsDigit(*p)) return false;
    // The digits as one integer while it is exact (up to 18 digits) and the power of ten it is
    // scaled by, for the quick conversion below.
    uint64_t digits = 0;
    const auto readDigits = [&] {
      const char* first = p;
      for (; p != end_ && IsDigit(*p); ++p) digits = digits * 10 + static_cast<uint64_t>(*p - '0');
      return p - first;
    };
    std::ptrdiff_t digitCount = 0;
    if (*p == '0') {
      ++p;
    } else {
      digitCount = readDigits();
    }
    std::ptrdiff_t scale = 0;
    bool whole = true;
    if (p != end_ && *p == '.') {
      ++p;
      if (p == end_ || !IsDigit(*p)) return false;
      const std::ptrdiff_t fractionDigits = readDigits();
      digitCount += fractionDigits;
      scale = -fractionDigits;
      whole = false;
    }
    if (p != end_ && (*p == 'e' || *p == 'E')) {
      ++p;
      const bool negativeExponent = p != end_ && *p == '-';
      if (p != end_ && (*p == '+' || *p == '-')) ++p;
      if (p == end_ || !IsDigit(*p)) return false;
      int exponent = 0;
      for (; p != end_ && IsDigit(*p); ++p) exponent = std::min(exponent * 10 + (*p - '0'), 100000);
      scale += negativeExponent ? -exponent : exponent;
      whole = false;
    }
    p_ = p;
    if (digitCount <= kExactDigits) {
      if (whole) {
        if (negative)
          values_.emplace_back(-static_cast<Json::number_integer_t>(digits));
        else
          values_.emplace_back(static_cast<Json::number_unsigned_t>(digits));
        return true;
      }
      // An integer below 2^53 and a power of ten up to 1e22 are exact doubles, and one product or
      // quotient of exact doubles is rounded correctly: the same double strtod gives.
      if (digits <= kExactDoubleInteger && scale >= -kExactPowersOfTen && scale <= kExactPowersOfTen) {
        const double magnitude = scale < 0 ? static_cast<double>(digits) / kPowersOfTen[-scale]
                                           : static_cast<double>(digits) * kPowersOfTen[scale];
        values_.emplace_back(negative ? -magnitude : magnitude);
        return true;
      }
    } else if (whole) {
      if (negative) {
        Json::number_integer_t value = 0;
        if (std::from_chars(start, p_, value).ec == std::errc()) {
          values_.emplace_back(value);
          return true;
        }
      } else {
        Json::number_unsigned_t value = 0;
        if (std::from_chars(start, p_, value).ec == std::errc()) {
          values_.emplace_back(value);
          return true;
        }
      }
    }
    // The rest, rounded as strtod rounds; out of double's range (overflow or underflow) is left to
    // nlohmann, which has its own rules for it.
    Json::number_float_t value = 0;
    const auto [end, error] = std::from_chars(start, p_, value);
    if (error != std::errc() || end != p_) return false;
    values_.emplace_back(value);
    return true;
  }

  // Ends the innermost open object or array: its elements move into it, made at their count.
  void Close() {
    const Open open = open_.back();
    open_.pop_back();
    const auto first = values_.begin() + static_cast<std::ptrdiff_t>(open.firstValue);
    Json container(open.isObject ? Json::value_t::object : Json::value_t::array);
    if (open.isObject) {
      const size_t count = values_.size() - open.firstValue;
      auto& members = *container.get_ptr<Json::object_t*>();
      members.reserve(count);
      const bool repeats = HasRepeatedKey(open.firstKey, count);
      if (repeats) depth_ = -1;  // the dropped value may have been the deepest
      for (size_t i = 0; i < count; ++i) {
        const std::string_view key = keys_[open.firstKey + i];
        Json& value = values_[open.firstValue + i];
        // nlohmann keeps a repeated key at its first place with the last value.
        const auto same = repeats ? std::find_if(members.begin(), members.end(),
                                                 [&](const auto& member) { return member.first == key; })
                                  : members.end();
        if (same != members.end())
          same->second = std::move(value);
        else
          members.emplace_back(key, std::move(value));
      }
      keys_.resize(open.firstKey);
    } else {
      container.get_ptr<Json::array_t*>()->assign(std::make_move_iterator(first),
                                                  std::make_move_iterator(values_.end()));
    }
    values_.erase(first, values_.end());
    values_.push_back(std::move(container));
  }

  bool HasRepeatedKey(size_t firstKey, size_t count) {
    const auto keys = keys_.begin() + static_cast<std::ptrdiff_t>(firstKey);
    if (count <= kPairwiseKeyCheckLimit) {
      for (size_t i = 1; i < count; ++i)
        for (size_t j = 0; j < i; ++j)
          if (keys[i] == keys[j]) return true;
      return false;
    }
    hashes_.clear();
    for (size_t i = 0; i < count; ++i) hashes_.emplace_back(std::hash<std::string_view>{}(keys[i]), i);
    std::sort(hashes_.begin(), hashes_.end());
    for (size_t i = 1; i < count; ++i)
      for (size_t j = i; j > 0 && hashes_[j - 1].first == hashes_[i].first; --j)
        if (keys[hashes_[j - 1].second] == keys[hashes_[i].second]) return true;
    return false;
  }

  const char* p_;
  const char* const end_;
  std::vector<Json> values_;  // finished values whose container is still open, innermost last
  std::vector<std::string_view> keys_;  // into the text, or into escapedKeys_
  std::deque<std::string> escapedKeys_;
  std::vector<Open> open_;
  std::string buffer_;
  std::vector<std::pair<size_t, size_t>> hashes_;
  int depth_ = 0;  // deepest nesting so far; -1 once unknown
};

}  // namespace

bool TryReadJson(std::string_view text, Json& out, int* depth) {
  JsonReader reader(text);
  if (!reader.Read(out)) return false;
  if (depth != nullptr) *depth = reader.depth();
  return true;
}

}  // namespace engine

// Glyph codes of texts and the replacement box of the characters the fonts lack.
#include "engine/fonts/glyph_codes.h"

#include <algorithm>
#include <limits>

#include "engine/fonts/text_layout.h"
#include "platform/core/codepage.h"

namespace {

// The glyph of the diameter mark that dimension texts use.
constexpr uint8_t diameter_glyph_code_ = 178;
constexpr size_t escape_length_ = 7;  // "\U+" and four hexadecimal digits

int escape_hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The code point of the escape at pos, or -1 when none starts there.
int32_t escape_at(std::string_view text, size_t pos) {
  if (text.size() - pos < escape_length_ || text[pos] != '\\' || text[pos + 1] != 'U' || text[pos + 2] != '+')
    return -1;
  int32_t cp = 0;
  for (size_t i = pos + 3; i < pos + escape_length_; ++i) {
    const int d = escape_hex_digit(text[i]);
    if (d < 0) return -1;
    cp = cp * 16 + d;
  }
  return cp;
}

// The code page has no diameter sign, so the signs users type for it draw the fonts' mark.
int glyph_code_of(char32_t cp) {
  return (cp == 0x2300 || cp == 0x00D8) ? diameter_glyph_code_ : unicode_to_cp1250_(cp);
}

}  // namespace

std::string_view text_glyph_codes_(const std::string& text, std::string& scratch) {
  if (std::all_of(text.begin(), text.end(), [](char c) { return uint8_t(c) < 0x80 && c != '\\'; })) return text;
  scratch.clear();
  for (size_t pos = 0; pos < text.size();) {
    const int32_t escaped = escape_at(text, pos);
    if (escaped < 0) {
      const int code = glyph_code_of(utf8_next_(text, pos));
      scratch.push_back(code < 0 ? '?' : char(code));
      continue;
    }
    pos += escape_length_;
    // A character beyond the first plane is escaped as its two surrogates: one box for both.
    if (escaped >= 0xD800 && escaped <= 0xDBFF) {
      const int32_t low = escape_at(text, pos);
      if (low >= 0xDC00 && low <= 0xDFFF) pos += escape_length_;
    }
    // Control characters never break or end a line from inside an escape.
    const int code = escaped < 0x20 ? -1 : glyph_code_of(char32_t(escaped));
    scratch.push_back(code < 0 ? char(replacement_glyph_code_) : char(code));
  }
  return scratch;
}

glyph_rec_ replacement_glyph_(const font_rec_& font) {
  const glyph_rec_& x = font.glyphs[space_metrics_glyph_];
  constexpr float none = std::numeric_limits<float>::infinity();
  float x0 = none, y0 = none, x1 = -none, y1 = -none;
  for (const glyph_contour_rec_& c : x.contours)
    for (const glyph_point_rec_& p : c.points) {
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
  glyph_rec_ g;
  g.advance_x = x.advance_x;
  if (!(x0 <= x1 && y0 <= y1)) {  // a font without "X": a box of its height
    x0 = y0 = 0;
    y1 = font.height;
    x1 = 0.6f * font.height;
    if (!(g.advance_x > 0)) g.advance_x = 0.8f * font.height;
  }
  g.box_width = x1 - x0;
  g.box_height = y1 - y0;
  g.contours.push_back({{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}}});
  return g;
}

// The glyph codes a text is drawn with: Windows-1250 bytes, one per character. Characters the
// fonts cannot show, kept in texts as "\U+XXXX" escapes, draw as one replacement box each.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/fonts/font_rec.h"

// Unassigned in Windows-1250, so no character converts to it: it stands for the replacement box.
inline constexpr uint8_t replacement_glyph_code_ = 0x81;

// The codes of a UTF-8 text; the text itself when it is plain ASCII without escapes, else
// `scratch` filled. An escape of a character the fonts hold draws that character.
std::string_view text_glyph_codes_(const std::string& text, std::string& scratch);

// A box as high and wide as the font's "X", advancing as far: an unshown character takes the
// room of one character, never more.
glyph_rec_ replacement_glyph_(const font_rec_& font);

// The glyph of a code, the replacement box made once on its first use.
class glyph_lookup_ {
 public:
  explicit glyph_lookup_(const font_rec_& font) : font_(font) {}
  const glyph_rec_& operator[](uint8_t code) {
    if (code != replacement_glyph_code_) return font_.glyphs[code];
    if (!box_) box_ = replacement_glyph_(font_);
    return *box_;
  }

 private:
  const font_rec_& font_;
  std::optional<glyph_rec_> box_;
};

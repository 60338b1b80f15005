// The clipboard keys of the self-drawn one-line fields. The clipboard is the desktop's, so a
// field pastes what another program copied and copies for it.
#include "ui/controls/textbox/field_clipboard.h"

#include <algorithm>

#include "platform/core/codepage.h"
#include "platform/services/clipboard.h"

std::u32string field_chars_(std::string_view text) {
  std::u32string out;
  for (size_t pos = 0; pos < text.size();) out.push_back(utf8_next_(text, pos));
  return out;
}

std::string field_text_(const std::u32string& chars) {
  std::string out;
  for (const char32_t c : chars) utf8_append_(out, c);
  return out;
}

std::string field_paste_text_(std::string_view clip) {
  std::string out;
  for (size_t pos = 0; pos < clip.size();) {
    const char32_t c = utf8_next_(clip, pos);
    if (c == U'\r' || c == U'\n') break;
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || unicode_to_cp1250_(c) < 0x20) continue;
    utf8_append_(out, c);
  }
  return out;
}

field_key_ field_clipboard_key_(int32_t key, int16_t shift, field_edit_rec_& f) {
  if (shift != 2 || (key != 'A' && key != 'C' && key != 'V' && key != 'X')) return field_key_::none;
  const std::u32string chars = field_chars_(f.text);
  const int32_t len = int32_t(chars.size());
  const int32_t anchor = std::clamp(f.anchor, 0, len), caret = std::clamp(f.caret, 0, len);
  const size_t lo = size_t(std::min(anchor, caret)), hi = size_t(std::max(anchor, caret));
  if (key == 'A') {
    f.anchor = 0;
    f.caret = len;
    return field_key_::selected;
  }
  if (key == 'C' || key == 'X') {
    if (lo == hi) return field_key_::copied;
    // Set over what the clipboard held, never emptied first: another program told of the change
    // would read an empty clipboard meanwhile.
    clipboard_set_text_(field_text_(chars.substr(lo, hi - lo)));
    if (key == 'C') return field_key_::copied;
  }
  const std::u32string put = key == 'V' ? field_chars_(field_paste_text_(clipboard_text_())) : std::u32string();
  f.text = field_text_(chars.substr(0, lo) + put + chars.substr(hi));
  f.anchor = f.caret = int32_t(lo + put.size());
  return field_key_::edited;
}

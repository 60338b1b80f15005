// The text box's lines, caret and selection, without a window. Every edit works on the stored
// lines, never on the masked display text, and keeps the line count within 1..256: an edit that
// would need a 257th line is refused whole, so nothing the user typed is dropped.
#include <algorithm>

#include "platform/core/codepage.h"
#include "platform/input/key_codes.h"
#include "ui/controls/textbox/textbox.h"

// ---- text helpers ----

int32_t u8_length_(std::string_view s) {
  // Each utf8_next_ call moves at past one whole character, so this walks the full string; the
  // byte size would be too large for accented letters.
  int32_t n = 0;
  for (size_t at = 0; at < s.size();) {
    utf8_next_(s, at);
    ++n;
  }
  return n;
}

namespace {

// Byte offset of character index k (the end when k is past it).
size_t byte_at(std::string_view s, int32_t k) {
  // Zero or a negative k gives 0. In "aéb" index 2 is byte 3, because é takes two bytes.
  size_t at = 0;
  for (int32_t i = 0; i < k && at < s.size(); ++i) utf8_next_(s, at);
  return at;
}

std::string trim_right_spaces(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string trim_left_spaces(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return std::string(s.substr(i));
}

// 1-based position of the first space at or after position from, 0 for none.
int32_t find_space(std::string_view d, int32_t from) {
  // The 1-based position of a space equals the 0-based caret column just after it, so callers use
  // the result as a column directly. In "ab cd" the space is at 3, and column 3 stands before the
  // c.
  int32_t pos = 0;
  for (size_t at = 0; at < d.size();) {
    const char32_t c = utf8_next_(d, at);
    if (++pos >= from && c == U' ') return pos;
  }
  return 0;
}

// 1-based position of the last space at or before position upto, 0 for none.
int32_t find_space_back(std::string_view d, int32_t upto) {
  // Scans forwards, since UTF-8 is decoded from the front, and remembers the latest space. An upto
  // of 0 finds none.
  int32_t pos = 0, found = 0;
  for (size_t at = 0; at < d.size();) {
    const char32_t c = utf8_next_(d, at);
    if (++pos > upto) break;
    if (c == U' ') found = pos;
  }
  return found;
}

}  // namespace

std::string u8_left_(std::string_view s, int32_t n) {
  if (n <= 0) return {};
  return std::string(s.substr(0, byte_at(s, n)));
}

std::string u8_mid_(std::string_view s, int32_t from, int32_t n) {
  // A negative from counts as 0, and a start past the end gives an empty string.
  const size_t a = byte_at(s, std::max(from, 0));
  if (n < 0) return std::string(s.substr(a));
  // The second offset is measured in the rest of the string, then added to a. For "héllo", from 1,
  // n 2: a is 1, b is 1 + 3 = 4, giving "él".
  const size_t b = a + byte_at(s.substr(a), n);
  return std::string(s.substr(a, b - a));
}

char32_t char_lower_(char32_t c) {
  // In Latin-1 a small letter lies 0x20 above its capital. 0xD7 is the multiplication sign and has
  // no small form.
  if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  if (c == 0x178) return 0xFF;
  // In these two runs the capitals are the odd codes, as in 0x141 to 0x142. They must be tested
  // before the even rule below, which would turn the small letter 0x142 into 0x143.
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 1) ? c + 1 : c;
  // Here the capitals are even, as in 0x104 to 0x105. The excluded codes have no partner next to
  // them: 0x130 would otherwise become the dotless i, 0x131.
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149) return (c % 2 == 0) ? c + 1 : c;
  return c;
}

std::string normalise_breaks_(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '\r') {
      // The second half of a pair is skipped, so it counts as one break. CR CR LF gives two
      // breaks: the first CR stands alone, then the pair.
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
      out += '\n';
    } else if (c == '\n') {
      if (i + 1 < s.size() && s[i + 1] == '\r') ++i;
      out += '\n';
    } else {
      out += c;
    }
  }
  return out;
}

// ---- model ----

std::string textbox_display_line_(const textbox_state_& st, int32_t i) {
  if (i < 1 || i > textbox_max_lines_) return {};
  const std::string& line = st.lines[size_t(i)];
  // A mask that starts with a control character counts as no mask, and the line is shown as it is.
  if (st.password_char.empty() || static_cast<unsigned char>(st.password_char[0]) < 32) return line;
  // Exactly one mask character per stored character keeps caret and selection columns valid for
  // both forms of the line.
  const std::string mask = u8_left_(st.password_char, 1);
  std::string out;
  for (int32_t k = u8_length_(line); k > 0; --k) out += mask;
  return out;
}

std::string textbox_join_(const textbox_state_& st, std::string_view sep) {
  std::string out;
  // The clamp keeps the loop inside the array whatever the count says. Separators go between lines
  // only, so an empty last line shows as a trailing separator.
  for (int32_t i = 1; i <= std::clamp(st.line_count, 1, textbox_max_lines_); ++i) {
    if (i > 1) out += sep;
    out += st.lines[size_t(i)];
  }
  return out;
}

bool textbox_store_line_(textbox_state_& st, int32_t i, std::string text) {
  if (i < 1 || i > textbox_max_lines_) return false;
  st.lines[size_t(i)] = std::move(text);
  return true;
}

void textbox_split_text_(textbox_state_& st, std::string_view value) {
  // The copy is made before the lines are cleared, so value may point into one of them.
  std::string copy = normalise_breaks_(value);
  std::replace(copy.begin(), copy.end(), char(29), char(0));
  for (std::string& l : st.lines) l.clear();
  int32_t n = 0;
  size_t start = 0;
  while (n < textbox_max_lines_) {
    const size_t lf = copy.find('\n', start);
    st.lines[size_t(++n)] = copy.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
    if (lf == std::string::npos) break;
    start = lf + 1;
  }
  st.line_count = n;
}

void textbox_clamp_lines_(textbox_state_& st) {
  // The order matters: the top line is limited by the corrected count, and the last visible line
  // by the corrected top line.
  st.line_count = std::clamp(st.line_count, 1, textbox_max_lines_);
  st.top_line = std::clamp(st.top_line, 1, st.line_count);
  st.last_visible = std::max(st.last_visible, st.top_line);
}

textbox_range_ textbox_ordered_(const textbox_state_& st) {
  textbox_range_ r{st.anchor_line, st.anchor_col, st.extent_line, st.extent_col};
  // On one line only the columns can be reversed; across lines, line and column swap together.
  // Anchor (3,4) with extent (1,2) gives start (1,2) and end (3,4).
  if (r.sl == r.el && r.ec < r.sc) std::swap(r.sc, r.ec);
  if (r.el < r.sl) {
    std::swap(r.sl, r.el);
    std::swap(r.sc, r.ec);
  }
  return r;
}

void textbox_select_to_caret_(textbox_state_& st, int32_t shift) {
  if (st.enabled != true_) return;
  if (shift == 0 || shift == 2) {
    st.anchor_line = st.extent_line = st.caret_line;
    st.anchor_col = st.extent_col = st.caret_col;
    // Length and text are emptied here rather than at the next paint, so the next edit does not
    // take the old selection for a live one.
    st.sel_length = 0;
    st.sel_text.clear();
  } else if (shift == 1 || shift == 3) {
    st.extent_line = st.caret_line;
    st.extent_col = st.caret_col;
  }
}

void textbox_move_caret_(textbox_state_& st, int32_t key, int32_t shift) {
  const bool ctrl = shift == 2 || shift == 3;
  st.caret_line = std::clamp(st.caret_line, 1, st.line_count);
  // The masked form is searched, so in a password box Ctrl with Left or Right finds no spaces and
  // goes to the line's start or end.
  const std::string d = textbox_display_line_(st, st.caret_line);
  const int32_t len = u8_length_(d);
  int32_t& col = st.caret_col;
  // Up and Down keep the column even on a shorter line. key_down_ calls this function for every
  // key, so the column is pulled back before an edit; textbox_insert_ refuses one past the line's
  // end.
  col = std::clamp(col, 0, len);
  auto to_line_end = [&](int32_t line) {
    st.caret_line = line;
    col = u8_length_(textbox_display_line_(st, line));
  };
  // clang-format off
  switch (key) {
    case key_left_:
      // Searching from col - 1 passes over a space directly before the caret. In "ab cd",
      // Ctrl+Left goes from 5 to 3, then to 0.
      if (ctrl && col >= 2) col = find_space_back(d, col - 1);
      else if (col >= 1) col -= 1;
      else if (st.caret_line > 1) to_line_end(st.caret_line - 1);
      break;
    case key_right_:
      if (ctrl) {
        // In "ab cd" Ctrl+Right goes from 0 to 3, then to 5, and from there to the start of the
        // next line if there is one.
        const int32_t p = find_space(d, col + 1);
        if (p >= 1) col = p;
        else if (col < len) col = len;
        else if (st.caret_line < st.line_count) st.caret_line += 1, col = 0;
      } else if (col < len) {
        col += 1;
      } else if (st.caret_line < st.line_count) {
        st.caret_line += 1;
        col = 0;
      }
      break;
    case key_up_: st.caret_line = std::max(st.caret_line - 1, 1); break;
    case key_down_: st.caret_line = std::min(st.caret_line + 1, st.line_count); break;
    case key_home_:
      col = 0;
      if (ctrl) st.caret_line = 1;
      break;
    case key_end_:
      if (ctrl) to_line_end(st.line_count);
      else col = len;
      break;
    default: break;
  }
  // clang-format on
}

bool textbox_insert_(textbox_state_& st, char32_t c) {
  const int cp = unicode_to_cp1250_(c);
  if (cp < 32 || cp > 255) return false;
  const int32_t line = std::clamp(st.caret_line, 1, textbox_max_lines_);
  const std::string& l = st.lines[size_t(line)];
  // A column equal to the length is allowed and appends.
  if (st.caret_col < 0 || st.caret_col > u8_length_(l)) return false;
  std::string ch;
  utf8_append_(ch, c);
  const size_t at = byte_at(l, st.caret_col);
  st.lines[size_t(line)] = l.substr(0, at) + ch + l.substr(at);
  st.caret_col += 1;
  return true;
}

void textbox_delete_forward_(textbox_state_& st) {
  const int32_t line = std::clamp(st.caret_line, 1, st.line_count);
  std::string& l = st.lines[size_t(line)];
  const int32_t len = u8_length_(l);
  if (st.caret_col < len) {
    const int32_t col = std::max(st.caret_col, 0);
    l = u8_left_(l, col) + u8_mid_(l, col + 1);
  } else if (line < st.line_count) {
    // At the line's end the next line is pulled up and the caret stays. "ab", "cd", "ef" with the
    // caret at (1,2) become "abcd", "ef"; at the end of the last line nothing happens.
    l += st.lines[size_t(line + 1)];
    for (int32_t i = line + 1; i < st.line_count; ++i) st.lines[size_t(i)] = std::move(st.lines[size_t(i + 1)]);
    // The last slot was either moved from or already joined on, so it is emptied before the count
    // drops.
    st.lines[size_t(st.line_count)].clear();
    st.line_count -= 1;
  }
}

void textbox_delete_backward_(textbox_state_& st) {
  const int32_t line = std::clamp(st.caret_line, 1, st.line_count);
  std::string& l = st.lines[size_t(line)];
  st.caret_col = std::min(st.caret_col, u8_length_(l));
  if (st.caret_col >= 1) {
    st.caret_col -= 1;
    l = u8_left_(l, st.caret_col) + u8_mid_(l, st.caret_col + 1);
  } else if (line > 1) {
    std::string& prev = st.lines[size_t(line - 1)];
    // Measured before the append, because this is where the caret must land: "ab", "cd" with the
    // caret at (2,0) become "abcd" with the caret at (1,2).
    const int32_t join = u8_length_(prev);
    prev += l;
    for (int32_t i = line; i < st.line_count; ++i) st.lines[size_t(i)] = std::move(st.lines[size_t(i + 1)]);
    st.lines[size_t(st.line_count)].clear();
    st.line_count -= 1;
    st.caret_line = line - 1;
    st.caret_col = join;
  }
}

bool textbox_split_line_(textbox_state_& st) {
  // Checked before anything moves, so a refusal changes nothing; it also keeps i + 1 below within
  // the array.
  if (st.line_count >= textbox_max_lines_) return false;
  const int32_t line = std::clamp(st.caret_line, 1, st.line_count);
  const std::string l = st.lines[size_t(line)];
  const int32_t k = std::clamp(st.caret_col, 0, u8_length_(l));
  // Runs from the bottom up, so each line moves into a slot already vacated; the other direction
  // would overwrite lines.
  for (int32_t i = st.line_count; i > line; --i) st.lines[size_t(i + 1)] = std::move(st.lines[size_t(i)]);
  st.line_count += 1;
  // Spaces on both sides of the break are dropped: "ab  cd" split at column 3 gives "ab" and "cd".
  st.lines[size_t(line + 1)] = trim_left_spaces(u8_mid_(l, k));
  st.lines[size_t(line)] = trim_right_spaces(u8_left_(l, k));
  st.caret_line = line + 1;
  st.caret_col = 0;
  return true;
}

// Leaves the lines alone and returns the new text, which the caller stores. Lines "abc", "def",
// "ghi" with (1,1) to (3,2) selected give "ai" and the caret at (1,1).
std::string textbox_text_without_selection_(textbox_state_& st) {
  textbox_range_ r = textbox_ordered_(st);
  r.sl = std::clamp(r.sl, 1, st.line_count);
  r.el = std::clamp(r.el, 1, st.line_count);
  std::string out;
  for (int32_t i = 1; i <= st.line_count; ++i) {
    // What is left of the last selected line is joined on at line sl, so the lines after sl up to
    // el are passed over.
    if (i > r.sl && i <= r.el) continue;
    if (i > 1) out += "\r\n";
    const std::string& l = st.lines[size_t(i)];
    if (i == r.sl)
      out += u8_left_(l, r.sc) + u8_mid_(st.lines[size_t(r.el)], r.ec);
    else
      out += l;
  }
  st.caret_line = r.sl;
  st.caret_col = r.sc;
  return out;
}

textbox_paste_ textbox_paste_text_(const textbox_state_& st, std::string_view p_in) {
  std::string p(p_in);
  if (st.multi_line != true_) {
    if (p.size() >= 2 && p.compare(0, 2, "\r\n") == 0) p.erase(0, 2);
    if (p.size() >= 2 && p.compare(p.size() - 2, 2, "\r\n") == 0) p.erase(p.size() - 2);
  }
  // q is used only for counting, with the same break rules textbox_split_text_ will apply; the
  // text itself receives p.
  const std::string q = normalise_breaks_(p);
  textbox_paste_ r;
  const int32_t line = std::clamp(st.caret_line, 1, st.line_count);
  for (int32_t i = 1; i <= st.line_count; ++i) {
    if (i > 1) r.text += "\r\n";
    const std::string& l = st.lines[size_t(i)];
    if (i == line)
      r.text += u8_left_(l, st.caret_col) + p + u8_mid_(l, std::max(st.caret_col, 0));
    else
      r.text += l;
  }
  const int32_t u = static_cast<int32_t>(std::count(q.begin(), q.end(), '\n'));
  const size_t last = q.rfind('\n');
  const std::string_view q_view(q);
  const int32_t tail = u8_length_(last == std::string::npos ? q_view : q_view.substr(last + 1));
  // Each break moves the caret down one line, and its column is then the length of the last piece.
  // Pasting "x" CR LF "yz" into "abcd" at (1,2) gives "abx", "yzcd" and the caret at (2,2).
  r.caret_line = u == 0 ? st.caret_line : st.caret_line + u;
  r.caret_col = u == 0 ? st.caret_col + tail : tail;
  // May exceed 256; text_paste_ checks this on a copy and refuses the paste before anything is
  // changed.
  r.lines = st.line_count + u;
  return r;
}

bool textbox_word_at_(std::string_view line, int32_t c, int32_t& s, int32_t& e) {
  if (line.find_first_not_of(' ') == std::string_view::npos) return false;
  const int32_t from = std::max(c, 1);
  // The last space before the column gives the word's start. For "ab cd ef" and column 4, s is 3
  // and e is first 6, the column after the next space.
  s = find_space_back(line, from);
  e = find_space(line, from);
  if (e == 0) e = u8_length_(line);
  // Takes that trailing space off again: e goes from 6 to 5, leaving "cd". Without a following
  // space e is the line's length.
  if (e >= 1 && u8_mid_(line, e - 1, 1) == " ") e -= 1;
  if (s >= e) e = s;
  if (e < 1) e = 0;
  return true;
}

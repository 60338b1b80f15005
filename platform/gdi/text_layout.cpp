// Laying out text in a rectangle by the classic format flags, and the fixed measurer tests use.
#include <algorithm>

#include "platform/core/codepage.h"
#include "platform/gdi/font.h"

namespace {

// The position is taken by value, so the caller's own index stays put and gets the end of the
// character at pos back.
std::string_view::size_type next_char_(std::string_view s, size_t pos) {
  utf8_next_(s, pos);
  return pos;
}

// Removes prefix marks: "&&" stands for "&", "&x" underlines x. Returns the byte range of the
// underlined character in the cleaned text (the last marked one, as later marks win).
std::string strip_prefix_(std::string_view in, size_t& mark_from, size_t& mark_to) {
  // Traced on "A&&B &Cut": the pair leaves one "&", the single mark vanishes, and out becomes "A&B
  // Cut" with the range 4 to 5 around "C".
  std::string out;
  mark_from = mark_to = std::string::npos;
  for (size_t i = 0; i < in.size();) {
    if (in[i] == '&') {
      if (i + 1 < in.size() && in[i + 1] == '&') {
        out += '&';
        i += 2;
        continue;
      }
      ++i;
      if (i >= in.size()) break;  // a trailing mark underlines nothing
      // A mark before a line break is dropped, but the break stays for the next pass to copy, so
      // the line split still sees it.
      if (in[i] == '\n' || in[i] == '\r') continue;
      const size_t end = next_char_(in, i);
      // Offsets are taken from out, not in, because the dropped marks shift everything after them.
      mark_from = out.size();
      out.append(in.substr(i, end - i));
      mark_to = out.size();
      i = end;
      continue;
    }
    out += in[i++];
  }
  return out;
}

}  // namespace

// Works in byte ranges over one cleaned string: strip marks, split at breaks, wrap, then place
// each range. Strings are cut out only at the end, so the underline offsets stay comparable with
// the line ranges. The single-line flag takes precedence over word breaking.
text_layout_ layout_text_(const font_& font, std::string_view text, const pixel_rect_& rect, uint32_t format) {
  text_measurer_& m = text_measurer_in_use_();
  const font_metrics_ fm = m.metrics_(font);
  size_t mark_from = std::string::npos, mark_to = std::string::npos;
  std::string source(text);
  if (format & text_single_line_)  // line breaks are dropped rather than drawn as boxes
    source.erase(std::remove_if(source.begin(), source.end(), [](char c) { return c == '\n' || c == '\r'; }),
                 source.end());
  // With the no-prefix flag both offsets stay npos, which later means no underline.
  std::string clean = (format & text_no_prefix_) ? source : strip_prefix_(source, mark_from, mark_to);

  // Split into lines, remembering where each starts in the cleaned text for the underline.
  struct range_ {
    size_t from, to;
  };
  std::vector<range_> ranges;
  if (format & text_single_line_) {
    ranges.push_back({0, clean.size()});
  } else {
    size_t start = 0;
    // The index runs one past the last byte so that the end of the text closes a line too. Empty
    // text gives one empty line, and "a\n" gives two, the second empty.
    for (size_t i = 0; i <= clean.size(); ++i) {
      if (i == clean.size() || clean[i] == '\n') {
        size_t end = i;
        // For "\r\n" the range stops before the "\r". The test against start keeps an empty line
        // from reaching back into the previous one.
        if (end > start && clean[end - 1] == '\r') --end;
        ranges.push_back({start, end});
        start = i + 1;
      }
    }
    if (format & text_word_break_) {
      const int64_t room = rect.width_();
      std::vector<range_> wrapped;
      for (const range_& p : ranges) {
        size_t from = p.from;
        while (true) {
          // Take words while they fit; a word wider than the room stands on a line of its own.
          size_t end = from, best = from;
          while (end < p.to) {
            size_t w_end = end;
            while (w_end < p.to && clean[w_end] == ' ') ++w_end;
            while (w_end < p.to && clean[w_end] != ' ') ++w_end;
            // The whole line so far is measured, with the spaces before the new word. With room
            // for four equal characters, "aa bb" breaks after "aa", since five do not fit. The
            // best > from test lets the first word through at any width, so each pass moves
            // forward.
            if (m.width_(font, std::string_view(clean).substr(from, w_end - from)) > room && best > from) break;
            best = end = w_end;
          }
          // Reached only for an empty range, which is kept as a blank line.
          if (best == from) best = p.to;
          size_t trimmed = best;
          while (trimmed > from && clean[trimmed - 1] == ' ') --trimmed;
          wrapped.push_back({from, trimmed});
          // Spaces at the break belong to neither line. If nothing but spaces remains, the loop
          // ends without adding an empty line.
          size_t next = best;
          while (next < p.to && clean[next] == ' ') ++next;
          if (next >= p.to) break;
          from = next;
        }
      }
      ranges = std::move(wrapped);
    }
  }
  text_layout_ out;
  const int32_t line_h = fm.height;
  const int64_t total = int64_t(line_h) * int64_t(ranges.size());
  int64_t y = rect.top;
  // Vertical flags count only for a single line; several lines start at the top of the rectangle.
  if (format & text_single_line_) {
    if (format & text_vcenter_)
      y = rect.top + (rect.height_() - line_h) / 2;
    else if (format & text_bottom_)
      y = rect.bottom - int64_t(line_h);
  }
  int32_t max_w = 0;
  for (const range_& p : ranges) {
    text_line_ line;
    line.text = clean.substr(p.from, p.to - p.from);
    line.width = m.width_(font, line.text);
    int64_t x = rect.left;
    if (format & text_center_)
      x = rect.left + (rect.width_() - line.width) / 2;
    else if (format & text_right_)
      x = rect.right - int64_t(line.width);
    line.x = int32_t(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX));
    line.y = int32_t(std::clamp<int64_t>(y, INT32_MIN, INT32_MAX));
    // The marked character must lie wholly inside this line. A marked space trimmed off at a wrap
    // gets no underline.
    if (mark_from != std::string::npos && mark_from >= p.from && mark_to <= p.to) {
      const std::string before = clean.substr(p.from, mark_from - p.from);
      line.underline_from = line.x + m.width_(font, before);
      line.underline_to =
          line.underline_from + m.width_(font, std::string_view(clean).substr(mark_from, mark_to - mark_from));
    }
    max_w = std::max(max_w, line.width);
    out.lines.push_back(std::move(line));
    y += line_h;
  }
  out.height = int32_t(std::min<int64_t>(total, INT32_MAX));
  // The bounds take the place of the widest line, which encloses the narrower ones under the same
  // alignment.
  int64_t left = rect.left;
  if (format & text_center_)
    left = rect.left + (rect.width_() - max_w) / 2;
  else if (format & text_right_)
    left = rect.right - int64_t(max_w);
  // The first line's y already holds any vertical shift, so the bounds follow it rather than the
  // rectangle's top.
  const int64_t top = out.lines.empty() ? rect.top : out.lines.front().y;
  out.bounds = {int32_t(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX)), int32_t(top),
                int32_t(std::clamp<int64_t>(left + max_w, INT32_MIN, INT32_MAX)),
                int32_t(std::clamp<int64_t>(top + total, INT32_MIN, INT32_MAX))};
  return out;
}

font_metrics_ fixed_text_measurer_::metrics_(const font_& font) {
  const int32_t h = font.height == 0 ? 16 : (font.height < 0 ? -font.height : font.height);
  font_metrics_ m;
  m.height = h;
  // For height 16 this gives 12, leaving 4 for the descent; subtracting makes the two add up to
  // the height whatever the rounding.
  m.ascent = h * 4 / 5;
  m.descent = h - m.ascent;
  return m;
}

int32_t fixed_text_measurer_::width_(const font_&, std::string_view text) {
  // Counts decoded characters, not bytes, and in 64 bits so that the product can be capped before
  // narrowing.
  int64_t n = 0;
  for (size_t i = 0; i < text.size();) {
    utf8_next_(text, i);
    ++n;
  }
  return int32_t(std::min<int64_t>(n * char_width_px_, INT32_MAX));
}

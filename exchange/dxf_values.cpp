// Numbers, trimming and words shared by the DXF and GrafZAZ readers.
#include "exchange/dxf_values.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/core/codepage.h"
#include "platform/core/types.h"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Length of the leading number that starts at `at` (after blanks); 0 when there is none.
size_t number_span(std::string_view s, size_t at) {
  size_t i = at;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && is_digit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && is_digit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && is_digit(s[j])) {
      while (j < s.size() && is_digit(s[j])) ++j;
      i = j;
    }
  }
  return i - at;
}

size_t skip_blanks(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  return i;
}

bool valid_utf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 9;
    if (n == 9 || (n == 1 && c < 0xC2) || i + n >= s.size() + (n ? 0 : 1)) return false;
    for (size_t k = 1; k <= n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n + 1;
  }
  return true;
}

}  // namespace

namespace {

// The next eight characters as a number when all are digits (read eight at a time).
bool eight_digits(const char* p, const char* e, uint32_t& out) {
  if (e - p < 8 || std::endian::native != std::endian::little) return false;
  uint64_t w = 0;
  std::memcpy(&w, p, 8);
  constexpr uint64_t zeros = 0x3030303030303030u, highs = 0xF0F0F0F0F0F0F0F0u;
  // Each byte 0x30..0x39: its high half is 3, and adding 6 keeps it 3.
  if ((w & highs) != zeros || ((w + 0x0606060606060606u) & highs) != zeros) return false;
  w -= zeros;             // digits, the first in the lowest byte
  w = w * 10 + (w >> 8);  // pairs of digits in bytes 0, 2, 4, 6
  const uint64_t pairs = w & 0x000000FF000000FFu, pairs2 = (w >> 16) & 0x000000FF000000FFu;
  out =
      static_cast<uint32_t>((pairs * (100 + (uint64_t(1000000) << 32)) + pairs2 * (1 + (uint64_t(10000) << 32))) >> 32);
  return true;
}

// Plain decimals without an exponent whose digits make a whole number m of at most 2^53 and
// that have at most 22 digits after the point, the numbers DXF files are made of: m and the
// power of ten p = 10^k are then exact doubles, so m / p is the correctly rounded value, the one
// from_chars gives. False for anything else, which goes the long way.
constexpr double tens_[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The digits from p on, each taken into m as ten times m plus the digit (four at a time where
// four are there); where the digits stop.
inline const char* digit_run(const char* p, const char* e, uint64_t& m) {
  while (std::endian::native == std::endian::little && e - p >= 4) {
    uint32_t w = 0;
    std::memcpy(&w, p, 4);
    // Each byte 0x30..0x39: its high half is 3, and adding 6 keeps it 3.
    if ((w & 0xF0F0F0F0u) != 0x30303030u || ((w + 0x06060606u) & 0xF0F0F0F0u) != 0x30303030u) break;
    w -= 0x30303030u;                       // digits, the first in the lowest byte
    w = (w * 10 + (w >> 8)) & 0x00FF00FFu;  // pairs of digits in bytes 0 and 2
    w = (w * 100 + (w >> 16)) & 0xFFFFu;    // the four digits
    m = m * 10000 + w;
    p += 4;
  }
  while (p < e && static_cast<unsigned char>(*p - '0') < 10) m = m * 10 + uint64_t(*p++ - '0');
  return p;
}

// plain_decimal for a text that is that number alone, with an optional minus and no blanks,
// as nearly every value of a file is: one pass, the same m and power of ten, so the same value.
// False for anything else.
bool bare_decimal(std::string_view s, double& out) {
  const char* p = s.data();
  const char* const e = p + s.size();
  const bool minus = p < e && *p == '-';
  if (minus) ++p;
  uint64_t m = 0;  // wraps past 19 digits, which are refused below
  const char* const whole = p;
  p = digit_run(p, e, m);
  size_t digits = static_cast<size_t>(p - whole), fraction = 0;
  if (p < e && *p == '.') {
    const char* const first = ++p;
    p = digit_run(p, e, m);
    fraction = static_cast<size_t>(p - first);
    digits += fraction;
  }
  if (p != e || digits == 0 || digits > 19 || m > (uint64_t(1) << 53) || fraction > 22) return false;
  const double v = static_cast<double>(m) / tens_[fraction];
  out = minus ? -v : v;
  return true;
}

bool plain_decimal(std::string_view s, size_t at, double& out) {
  constexpr uint64_t exact_limit = uint64_t(1) << 53;
  const char* p = s.data() + at;
  const char* const e = s.data() + s.size();
  const bool minus = p < e && *p == '-';
  if (p < e && (*p == '+' || *p == '-')) ++p;
  uint64_t m = 0;
  int digits = 0, fraction = 0;
  // Past 19 digits m could overflow; such numbers go the long way anyway.
  auto run = [&] {  // the digits of one run, into m; how many they were
    const int before = digits;
    uint32_t eight = 0;
    while (digits + 8 <= 19 && eight_digits(p, e, eight)) m = m * 100000000 + eight, p += 8, digits += 8;
    for (; p < e && is_digit(*p); ++p, ++digits)
      if (digits < 19) m = m * 10 + uint64_t(*p - '0');
    return digits - before;
  };
  run();
  if (p < e && *p == '.') {
    ++p;
    fraction = run();
  }
  if (digits == 0 || digits > 19 || m > exact_limit || fraction > 22) return false;
  if (p < e && (*p == 'e' || *p == 'E')) return false;
  const double v = static_cast<double>(m) / tens_[fraction];
  out = minus ? -v : v;
  return true;
}

// dxf_number_ for any text bare_decimal does not take; kept apart so the common case needs
// none of its set-up.
[[gnu::noinline]] double number_the_long_way(std::string_view text) {
  const size_t at = skip_blanks(text);
  if (double v = 0; plain_decimal(text, at, v)) return v;
  const size_t n = number_span(text, at);
  if (n == 0) return 0;
  std::string_view num = text.substr(at, n);
  if (num.front() == '+') num.remove_prefix(1);
  double v = 0;
  const auto r = std::from_chars(num.data(), num.data() + num.size(), v);
  if (r.ec != std::errc() || !std::isfinite(v)) return 0;
  return v;
}

}  // namespace

double dxf_number_(std::string_view text) {
  if (double v = 0; bare_decimal(text, v)) return v;
  return number_the_long_way(text);
}

bool dxf_has_number_(std::string_view text) { return number_span(text, skip_blanks(text)) > 0; }

bool dxf_whole_(std::string_view text, int32_t& out) { return to_int_even_(dxf_number_(text), out); }

std::string_view dxf_trim_(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
  return s.substr(a, b - a);
}

std::string dxf_upper_(std::string_view s) {
  std::string u(s);
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return u;
}

bool dxf_is_empty_value_(std::string_view value_, bool zero_is_empty_) {
  if (value_.empty()) return true;
  return zero_is_empty_ && dxf_has_number_(value_) && dxf_number_(value_) == 0;
}

bool dxf_valid_utf8_(std::string_view bytes) { return valid_utf8(bytes); }

std::string dxf_text_to_utf8_(std::string_view bytes) {
  if (valid_utf8(bytes)) return std::string(bytes);
  return cp1250_to_utf8_(bytes);
}

std::string dxf_unicode_escapes_(std::string text) {
  constexpr std::string_view lead = "\\U+";
  size_t at = text.find(lead);
  if (at == std::string::npos) return text;
  std::string out;
  out.reserve(text.size());
  size_t from = 0;
  for (; at != std::string::npos; at = text.find(lead, at)) {
    char32_t cp = 0;
    size_t k = at + lead.size();
    for (; k < text.size() && k < at + lead.size() + 4; ++k) {
      const char c = text[k];
      if (c >= '0' && c <= '9')
        cp = cp * 16 + char32_t(c - '0');
      else if (c >= 'A' && c <= 'F')
        cp = cp * 16 + char32_t(c - 'A' + 10);
      else if (c >= 'a' && c <= 'f')  // several writers use lower-case digits
        cp = cp * 16 + char32_t(c - 'a' + 10);
      else
        break;
    }
    if (k != at + lead.size() + 4 || cp < 0x20 || cp == 0x7F || unicode_to_cp1250_(cp) < 0) {
      at += lead.size();
      continue;
    }
    out.append(text, from, at - from);
    utf8_append_(out, cp);
    from = at = k;
  }
  out.append(text, from, std::string::npos);
  return out;
}

namespace {

bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

void append_escape(std::string& out, char32_t unit) {
  static constexpr char digits[] = "0123456789ABCDEF";
  out += "\\U+";
  for (int shift = 12; shift >= 0; shift -= 4) out += digits[(unit >> shift) & 0xF];
}

}  // namespace

std::string dxf_escape_unshown_(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80) ++pos;
  if (pos == text.size()) return std::string(text);
  std::string out(text.substr(0, pos));
  while (pos < text.size()) {
    const size_t at = pos;
    const char32_t cp = utf8_next_(text, pos);
    if (unicode_to_cp1250_(cp) >= 0) {
      out.append(text, at, pos - at);
    } else if (cp > 0xFFFF) {
      append_escape(out, 0xD800 + ((cp - 0x10000) >> 10));
      append_escape(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      append_escape(out, cp);
    }
  }
  return out;
}

bool dxf_holds_escape_(std::string_view text) {
  for (size_t at = text.find("\\U+"); at != std::string_view::npos; at = text.find("\\U+", at + 1)) {
    size_t k = at + 3;
    while (k < text.size() && k < at + 7 && is_hex(text[k])) ++k;
    if (k == at + 7) return true;
  }
  return false;
}

std::string dxf_mtext_quoted_(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      out += "\\P";
    } else if (c == '{' || c == '}' || (c == '\\' && (i + 1 == text.size() || text[i + 1] != 'U'))) {
      out += '\\';
      out += c;
    } else {
      out += c;
    }
  }
  return out;
}

std::string dxf_column_breaks_(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    out += '\\';
    out += text[i + 1] == 'N' ? 'P' : text[i + 1];
    ++i;
  }
  return out;
}

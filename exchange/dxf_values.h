// Value handling shared by the DXF and GrafZAZ readers: numbers, trimming, words.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// The longest leading decimal number of a text (leading blanks skipped, optional sign,
// digits with at most one point, optional exponent), whatever the locale; 0 when the text
// has none or the number does not fit a double.
double dxf_number_(std::string_view text);
// Whether the text starts with such a number.
bool dxf_has_number_(std::string_view text);
// The number rounded half to even into a 32-bit integer; false when it does not fit.
bool dxf_whole_(std::string_view text, int32_t& out);

std::string_view dxf_trim_(std::string_view s);  // blanks and tabs at both ends

// Whether a text is the given word: the reader asks this of every record's keyword, so the
// word's length is known where it is compiled and the bytes are compared inline.
template <size_t N>
bool dxf_is_(std::string_view text, const char (&word)[N]) {
  return text.size() == N - 1 && std::memcmp(text.data(), word, N - 1) == 0;
}
std::string dxf_upper_(std::string_view s);  // ASCII letters only

// True when the value is empty; with zero_is_empty_ also when it is a number equal to 0.
bool dxf_is_empty_value_(std::string_view value_, bool zero_is_empty_);

// Whether the bytes are well-formed UTF-8.
bool dxf_valid_utf8_(std::string_view bytes);

// File text to the program's UTF-8: kept when it already is valid UTF-8, else read as
// Windows-1250 bytes.
std::string dxf_text_to_utf8_(std::string_view bytes);

// "\U+XXXX" escapes (upper-case U, hexadecimal digits in either case) of printable characters that the
// drawing's code page, Windows-1250, holds become those characters; any other escape stays
// as written, since the stroke fonts could not show its character.
std::string dxf_unicode_escapes_(std::string text);

// Every character Windows-1250 lacks as its "\U+XXXX" escape (beyond U+FFFF as the two halves
// of its UTF-16 pair), so the one-byte texts of the drawing and its files keep it.
std::string dxf_escape_unshown_(std::string_view text);
// Whether a text holds a "\U+XXXX" escape: a character the stroke fonts cannot show.
bool dxf_holds_escape_(std::string_view text);
// A plain text in MTEXT form, so that stripping MTEXT codes gives it back: backslashes and
// braces escaped, line breaks (CR) as "\P". "\U+" escapes stay as they are (no code).
std::string dxf_mtext_quoted_(std::string_view text);
// MTEXT's column break "\N" as the paragraph break "\P"; an escaped backslash stays as it is.
std::string dxf_column_breaks_(std::string_view text);

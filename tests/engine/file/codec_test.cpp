/*
 * Checks the byte-level text helpers by comparing their output with literal bytes and by round
 * trips. The string tests write through a byte_writer_, then read the same bytes back through a
 * byte_reader_ and look at its position or failure state. The clipboard marker and line-end tests
 * are plain string-to-string calls, with no state shared between tests.
 */
#include "engine/file/codec.h"

#include <gtest/gtest.h>

#include "platform/core/codepage.h"

namespace {

std::string bytes_of(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s += char(b);
  return s;
}

TEST(StringEncoding, WritesCountThenOneBytePerCharacter) {
  struct Case {
    std::string text;
    std::string bytes;
  } cases[] = {
      {"", bytes_of({0, 0, 0, 0})},
      {"abc", bytes_of({3, 0, 0, 0, 'a', 'b', 'c'})},
      // Letters outside ASCII take their single Windows-1250 byte.
      {"\xC5\x82\xC3\xB3", bytes_of({2, 0, 0, 0, 0xB3, 0xF3})},  // "łó"
  };
  for (const auto& c : cases) {
    byte_writer_ w;
    put_string_(w, c.text);
    EXPECT_EQ(w.data(), c.bytes) << c.text;
    byte_reader_ r(w.data());
    std::string back;
    EXPECT_TRUE(get_string_(r, back));
    EXPECT_EQ(back, c.text);
    EXPECT_TRUE(r.at_end());
  }
}

TEST(StringEncoding, NegativeCountIsEmptyAndConsumesOnlyTheCount) {
  // The count is a little-endian signed 32-bit value: FB FF FF FF is 0xFFFFFFFB, or -5. The
  // trailing 'x' must stay unread.
  std::string data = bytes_of({0xFB, 0xFF, 0xFF, 0xFF, 'x'});  // -5
  byte_reader_ r(data);
  std::string out = "old";
  EXPECT_TRUE(get_string_(r, out));
  EXPECT_EQ(out, "");
  EXPECT_EQ(r.pos(), 4u);
}

TEST(StringEncoding, CountPastTheEndFails) {
  // In turn: five bytes promised but two present, a count cut to three bytes, and the largest
  // int32 count.
  for (const std::string& data :
       {bytes_of({5, 0, 0, 0, 'a', 'b'}), bytes_of({1, 0, 0}), bytes_of({0xFF, 0xFF, 0xFF, 0x7F, 'a'})}) {
    byte_reader_ r(data);
    std::string out;
    EXPECT_FALSE(get_string_(r, out));
    EXPECT_FALSE(r.ok());
  }
}

TEST(StringEncoding, ShortFormRoundTrips) {
  for (std::string text : {"", "R", "tytu\xC5\x82"}) {
    byte_writer_ w;
    put_string2_(w, text);
    // The prefix is two bytes, and the length is counted after conversion: the last text is 6
    // bytes in UTF-8 but 5 in Windows-1250, so 7 are written.
    EXPECT_EQ(w.size(), 2 + utf8_to_cp1250_(text).size());
    byte_reader_ r(w.data());
    std::string back;
    EXPECT_TRUE(get_string2_(r, back));
    EXPECT_EQ(back, text);
  }
}

TEST(ClipboardMarker, EncodesEachPathByteAsInvertedHex) {
  // Each byte is XORed with 0xFF: 'C' is 0x43 and gives BC, ':' is 0x3A and gives C5.
  EXPECT_EQ(clipboard_marker_encode_("C:\\a"), "Arvex.clipboard:BCC5A39E");
  EXPECT_EQ(clipboard_marker_decode_("Arvex.clipboard:BCC5A39E"), "C:\\a");
  for (std::string path : {"/tmp/x/1 2 3 4.tmp", "", "/home/\xC5\xBC/a"}) {
    EXPECT_EQ(clipboard_marker_decode_(clipboard_marker_encode_(path)), path);
  }
}

TEST(ClipboardMarker, RejectsForeignOrMalformedText) {
  for (const char* text :
       {"", "Arvex.clipboard", "arvex.clipboard:BC", "Arvex.clipboard:B", "Arvex.clipboard:ZZ", "some text"}) {
    // An encoded empty path also decodes to "", so the result alone cannot tell it from a rejected
    // text.
    EXPECT_EQ(clipboard_marker_decode_(text), "") << text;
  }
}

TEST(LineEnds, LoneBreaksBecomePairs) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"a\nb", "a\r\nb"},
      {"a\rb", "a\r\nb"},
      {"a\r\nb", "a\r\nb"},
      {"\n\r", "\r\n\r\n"},
      {"\r\r\n\n", "\r\n\r\n\r\n"},
  };
  // Only CR followed by LF counts as one break, so "\r\r\n\n" holds three: a lone CR, a pair and a
  // lone LF.
  for (const auto& c : cases) EXPECT_EQ(normalize_line_end_bytes_(c.in), c.out);
}

}  // namespace

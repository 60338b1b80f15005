/*
 * Runs file_kind_of_bytes_ over a table of file beginnings, each with the kind it must give, among
 * them heads cut short, padded with blanks or using other line ends.
 */
#include "engine/file/file_kind.h"

#include <gtest/gtest.h>

namespace {

TEST(FileKind, TellsKindFromLeadingBytes) {
  std::string many_pairs;
  // Each pair is a code line and a value line, so 99 of them push the section that follows into
  // the 100th pair.
  for (int i = 0; i < 99; ++i) many_pairs += "999\ncomment\n";
  struct Case {
    std::string head;
    int32_t kind;
  } cases[] = {
      {"ArvV2 anything", file_type_drawing_},
      {"Arvex", file_type_drawing_},
      {"ArvV", file_type_none_},
      {"GrafZAZ 1.0", file_type_grafzaz_},
      {"  0  \r\nsection\r\n", file_type_dxf_},
      {"0\nSECTION\n2\nHEADER\n", file_type_dxf_},
      {"0\rSECTION\r", file_type_dxf_},
      {"999\nnote\n2\nentities\n", file_type_dxf_},
      {std::string("AutoCAD Binary DXF\r\n\x1a\0\0SECTION\0", 31), file_type_dxf_},  // the import tells its form
      {std::string("AutoCAD Binary DXF\r\n\x1a\0\xff\xfe", 24), file_type_none_},    // the sentinel on garbage
      {"0\n", file_type_none_},  // a code without its value ends the test
      {"", file_type_none_},
      {"hello world\n", file_type_none_},
      {many_pairs + "0\nSECTION\n", file_type_none_},  // beyond the 99th pair
      {std::string(65536, ' ') + "\n0\nSECTION\n", file_type_none_},
  };
  // The message shows at most 40 bytes of the head, as one case is over 65536 bytes long.
  for (const auto& c : cases) EXPECT_EQ(file_kind_of_bytes_(c.head), c.kind) << c.head.substr(0, 40);
}

}  // namespace

// Telling a file's kind from its first bytes.
#include "engine/file/file_kind.h"

#include <cctype>

#include "engine/file/codec.h"

namespace {

// Only spaces and tabs go, from both ends. The result is a view into the caller's text, so it must
// not outlive that text.
std::string_view trim_blanks_file_kind(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Reads one line ended by a carriage return and line feed (or the end); false at the end.
bool next_line(std::string_view text, size_t& pos, std::string& line) {
  if (pos >= text.size()) return false;
  size_t end = text.find("\r\n", pos);
  if (end == std::string_view::npos) end = text.size();
  std::string_view raw = trim_blanks_file_kind(text.substr(pos, end - pos));
  line.assign(raw);
  // The cast matters: toupper is undefined for a negative char, which bytes above 127 can be.
  for (char& c : line) c = char(std::toupper(static_cast<unsigned char>(c)));
  // A last line without a line end leaves pos at the text's size, so the next call returns false.
  pos = end == text.size() ? end : end + 2;
  return true;
}

}  // namespace

bool binary_dxf_head_(std::string_view head) {
  static constexpr std::string_view sentinel("AutoCAD Binary DXF\r\n\x1a\0", 22);
  if (!head.starts_with(sentinel)) return false;
  const std::string_view rest = head.substr(sentinel.size());
  // The lengths are spelled out because a literal starting with a zero byte would otherwise make
  // an empty view, which every input starts with.
  return rest.starts_with(std::string_view("\0SECTION\0", 9)) ||
         rest.starts_with(std::string_view("\0\0SECTION\0", 10));
}

int32_t file_kind_of_mark_(std::string_view head) {
  if (head.size() >= 5) {
    std::string_view magic = head.substr(0, 5);
    if (magic == drawing_magic_v1_ || magic == drawing_magic_v2_) return file_type_drawing_;
  }
  if (head.substr(0, 7) == "GrafZAZ") return file_type_grafzaz_;
  if (binary_dxf_head_(head)) return file_type_dxf_;  // the import tells the user it reads only the text form
  return file_type_none_;
}

int32_t file_kind_of_bytes_(std::string_view head) {
  if (const int32_t kind = file_kind_of_mark_(head)) return kind;
  if (head.empty()) return file_type_none_;
  std::string text = normalize_line_end_bytes_(head.substr(0, 65536));
  size_t pos = 0;
  std::string code, value;
  // Lines are taken two at a time, a group code and its value, so "  0" followed by "Section"
  // joins to "0|SECTION" and matches. A code left without its value ends the search.
  for (int pair = 0; pair < 99; ++pair) {
    if (!next_line(text, pos, code) || !next_line(text, pos, value)) break;
    std::string joined = code + "|" + value;
    if (joined == "0|SECTION" || joined == "2|HEADER" || joined == "2|ENTITIES") return file_type_dxf_;
  }
  return file_type_none_;
}

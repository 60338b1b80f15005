// The shell's small text helpers: trimming, case, replacing and path separators.
#include "shell/shell_text.h"

std::string trim_blanks_(std::string_view s) {
  // Text that is empty or all spaces has no first non-blank and gives an empty result; past that
  // check the search from the end is sure to find one.
  size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(' ');
  return std::string(s.substr(b, e - b + 1));
}

std::string lower_ascii_(std::string_view s) {
  std::string out(s);
  // Testing the letter range directly keeps the result independent of the locale, which tolower
  // would not.
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

std::string upper_ascii_(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return out;
}

std::string replace_all_(std::string_view s, std::string_view what, std::string_view with) {
  // An empty pattern is found at every position without moving pos on, so the loop below would
  // never end.
  if (what.empty()) return std::string(s);
  std::string out;
  out.reserve(s.size());
  size_t pos = 0;
  // The search resumes in s behind the match: replacing "aa" by "b" in "aaa" gives "ba".
  for (size_t hit; (hit = s.find(what, pos)) != std::string_view::npos; pos = hit + what.size()) {
    out.append(s.substr(pos, hit - pos));
    out.append(with);
  }
  out.append(s.substr(pos));
  return out;
}

std::string remove_nuls_(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (c != '\0') out.push_back(c);
  return out;
}

bool ends_with_separator_(std::string_view s) { return !s.empty() && (s.back() == '/' || s.back() == '\\'); }

std::string with_separator_(std::string_view folder) {
  std::string out(folder);
  // An empty folder has no separator, so it becomes "/".
  if (!ends_with_separator_(out)) out.push_back('/');
  return out;
}

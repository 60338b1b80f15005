// Loading language files and looking texts up by key.
#include "shell/language.h"

#include <unordered_map>

#include "platform/core/codepage.h"
#include "platform/core/file_io.h"
#include "shell/files.h"
#include "shell/program_dir.h"
#include "shell/shell_text.h"

lang_table_rec_ lang_table_;
std::function<void(const std::string& key)> lang_missing_key_hook_;

namespace {
// Each key's first entry in the loaded file: a lookup was a walk over every entry, done some
// five hundred times before the main window first shows.
std::unordered_map<std::string, int32_t>& first_entry_of() {
  static std::unordered_map<std::string, int32_t> index;
  return index;
}

// Language files are a few hundred kilobytes; anything far larger is not one.
constexpr uint64_t max_language_file = 16u << 20;

std::string path_of(std::string_view name) {
  if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
    return replace_all_(name, "\\", "/");
  return program_dir_() + trim_blanks_(name);
}

void add_line(std::string_view line) {
  std::string l = trim_blanks_(remove_nuls_(trim_blanks_(line)));
  size_t eq = l.find('=');
  if (eq == std::string::npos || eq == 0) return;
  if (lang_table_.count >= lang_table_size_) return;
  lang_entry_rec_& e = lang_table_.entries[size_t(++lang_table_.count)];
  e.key = lower_ascii_(trim_blanks_(std::string_view(l).substr(0, eq)));
  e.text = trim_blanks_(std::string_view(l).substr(eq + 1));
  first_entry_of().try_emplace(e.key, lang_table_.count);
}

// The entry of key k (0 for none): the one the load noted while it still holds k, else by a
// walk, as the table is open to its users, who may empty it or change it without a load.
int32_t entry_of(const std::string& k) {
  const auto& index = first_entry_of();
  if (auto it = index.find(k);
      it != index.end() && it->second <= lang_table_.count && lang_table_.entries[size_t(it->second)].key == k)
    return it->second;
  for (int32_t i = 1; i <= lang_table_.count; ++i)
    if (lang_table_.entries[size_t(i)].key == k) return i;
  return 0;
}
}  // namespace

flag16_ load_language_(std::string_view name) {
  lang_table_.count = 0;
  first_entry_of().clear();
  std::string path = path_of(name);
  if (file_exists_(path) != true_) return false_;
  auto bytes = read_file_bytes_(path, max_language_file);
  if (!bytes) return false_;
  constexpr std::string_view bom = "\xEF\xBB\xBF";
  std::string text = std::string_view(*bytes).substr(0, 3) == bom ? bytes->substr(3) : cp1250_to_utf8_(*bytes);
  // Lines end in CR LF, LF or CR.
  std::string_view rest(text);
  while (!rest.empty()) {
    size_t end = rest.find_first_of("\r\n");
    add_line(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    size_t next = end + 1;
    if (rest[end] == '\r' && next < rest.size() && rest[next] == '\n') ++next;
    rest.remove_prefix(next);
  }
  return true_;
}

namespace {
// Puts each parameter in place of its "{n}", parameter by parameter as ever (a parameter's own
// "{n}" of a later number is filled too), but at most lang_max_params_ places in all, so that a
// text full of placeholders cannot grow a lookup without bound; any beyond stay as written.
std::string with_params(std::string t, const std::string_view (&params)[10]) {
  int32_t budget = lang_max_params_;
  for (int p = 0; p < 10 && budget > 0; ++p) {
    const char mark[4] = {'{', char('0' + p), '}', 0};
    std::string out;
    size_t pos = 0;
    for (size_t at; budget > 0 && (at = t.find(mark, pos)) != std::string::npos; pos = at + 3, --budget) {
      out.append(t, pos, at - pos);
      out.append(params[p]);
    }
    if (pos == 0) continue;
    out.append(t, pos, std::string::npos);
    t = std::move(out);
  }
  return t;
}
}  // namespace

std::string lang_text_(std::string_view key, std::string_view p0, std::string_view p1, std::string_view p2,
                       std::string_view p3, std::string_view p4, std::string_view p5, std::string_view p6,
                       std::string_view p7, std::string_view p8, std::string_view p9) {
  std::string k = lower_ascii_(trim_blanks_(key));
  if (const int32_t i = entry_of(k)) {
    const lang_entry_rec_& e = lang_table_.entries[size_t(i)];
    std::string t = replace_all_(trim_blanks_(e.text), "|", "\r\n");
    t = replace_all_(t, "_", "\u00A0");
    const std::string_view params[10] = {p0, p1, p2, p3, p4, p5, p6, p7, p8, p9};
    return with_params(std::move(t), params);
  }
  if (lang_missing_key_hook_) lang_missing_key_hook_(k);
  return "%" + k;
}

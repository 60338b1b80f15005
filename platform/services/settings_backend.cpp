// The per-user settings store: INI files read only from regular files and saved atomically.
#include "platform/services/settings_backend.h"

#include <QStandardPaths>
#include <QString>

#include <cstdio>
#include <filesystem>
#include <map>

#include "platform/core/file_io.h"
#include "platform/core/file_sync.h"

namespace {

std::string& folder_override() {
  static std::string folder;
  return folder;
}

std::vector<std::string>& set_aside_list() {
  static std::vector<std::string> list;
  return list;
}

std::string file_of(const std::string& app) { return user_settings_folder_() + "/" + app + ".ini"; }

// Group (the first level of the tree) and key (the levels below it, joined by '/').
struct setting_path_ {
  std::string group, key;
};

setting_path_ path_of(const std::string& section, const std::string& key) {
  std::string path = section + "/" + key;
  for (char& c : path)
    if (c == '\\') c = '/';
  const size_t cut = path.find('/');
  return {path.substr(0, cut), path.substr(cut + 1)};
}

using ini_store_ = std::map<std::string, std::map<std::string, std::string>>;

// ---- Code points: names are escaped by code point, as UTF-16 units above 0xFF.
bool next_code_point(std::string_view s, size_t& i, uint32_t& cp) {
  const auto b = static_cast<unsigned char>(s[i]);
  const int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  if (extra < 0 || i + size_t(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
    cp = b, ++i;
    return false;
  }
  cp = extra == 0 ? b : b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3F);
  i += size_t(extra) + 1;
  return true;
}

void put_utf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6)), out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12)), out += char(0x80 | ((cp >> 6) & 0x3F)), out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18)), out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F)), out += char(0x80 | (cp & 0x3F));
  }
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// ---- Names: letters, digits, '_', '-' and '.' stand as they are, '/' as '\', the rest as %XX
// or %UXXXX.
std::string escaped_name(std::string_view name) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < name.size();) {
    uint32_t cp = 0;
    next_code_point(name, i, cp);
    if (cp == '/') {
      out += '\\';
    } else if ((cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9') || cp == '_' ||
               cp == '-' || cp == '.') {
      out += char(cp);
    } else if (cp <= 0xFF) {
      out += '%', out += hex[cp >> 4], out += hex[cp & 15];
    } else {
      // Above the first plane as a pair of UTF-16 halves.
      const uint32_t units[2] = {cp < 0x10000 ? cp : 0xD800 + ((cp - 0x10000) >> 10),
                                 0xDC00 + ((cp - 0x10000) & 0x3FF)};
      for (int u = 0; u < (cp < 0x10000 ? 1 : 2); ++u) {
        out += "%U";
        for (int shift = 12; shift >= 0; shift -= 4) out += hex[(units[u] >> shift) & 15];
      }
    }
  }
  return out;
}

std::string unescaped_name(std::string_view name) {
  std::string out;
  for (size_t i = 0; i < name.size();) {
    const char c = name[i];
    if (c == '\\') {
      out += '/', ++i;
    } else if (c == '%' && i + 5 < name.size() && name[i + 1] == 'U' && hex_digit(name[i + 2]) >= 0 &&
               hex_digit(name[i + 3]) >= 0 && hex_digit(name[i + 4]) >= 0 && hex_digit(name[i + 5]) >= 0) {
      uint32_t unit = 0;
      for (size_t k = 2; k < 6; ++k) unit = unit * 16 + uint32_t(hex_digit(name[i + k]));
      i += 6;
      // A high surrogate joins the low one that follows it.
      if (unit >= 0xD800 && unit < 0xDC00 && i + 5 < name.size() && name[i] == '%' && name[i + 1] == 'U') {
        uint32_t low = 0;
        bool ok = true;
        for (size_t k = 2; k < 6; ++k) {
          const int d = hex_digit(name[i + k]);
          ok = ok && d >= 0;
          low = low * 16 + uint32_t(d < 0 ? 0 : d);
        }
        if (ok && low >= 0xDC00 && low < 0xE000) {
          unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
          i += 6;
        }
      }
      put_utf8(out, unit);
    } else if (c == '%' && i + 2 < name.size() && hex_digit(name[i + 1]) >= 0 && hex_digit(name[i + 2]) >= 0) {
      put_utf8(out, uint32_t(hex_digit(name[i + 1]) * 16 + hex_digit(name[i + 2])));
      i += 3;
    } else {
      out += c, ++i;
    }
  }
  return out;
}

// ---- Values: control characters, '"' and '\' escaped; quoted when they hold ',', ';' or '='
// or begin or end with a blank, so that they read back as one text and untrimmed.
std::string escaped_value(std::string_view v) {
  static const char hex[] = "0123456789abcdef";
  std::string out;
  bool quotes = !v.empty() && (v.front() == ' ' || v.back() == ' ' || v.front() == '\t' || v.back() == '\t');
  bool digit_escape = false;  // a hex digit after \x.. would join its number
  if (!v.empty() && v.front() == '@') out += '@';
  for (const char c : v) {
    const auto b = static_cast<unsigned char>(c);
    if (c == ';' || c == ',' || c == '=') quotes = true;
    if (digit_escape && hex_digit(c) >= 0) {
      out += "\\x", out += hex[b >> 4], out += hex[b & 15];
      continue;
    }
    digit_escape = false;
    switch (c) {
      case '\a': out += "\\a"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\v': out += "\\v"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default:
        if (b < 0x20) {
          out += "\\x", out += hex[b >> 4], out += hex[b & 15];
          digit_escape = true;
        } else {
          out += c;
        }
    }
  }
  return quotes ? "\"" + out + "\"" : out;
}

// The text of a stored value: quoted parts as they are, unquoted parts trimmed, escapes undone;
// a value of several parts (unquoted commas) comes back joined by ','. Nothing for "@Invalid()".
std::optional<std::string> unescaped_value(std::string_view v) {
  std::string out, part;
  bool in_quotes = false, quoted_part = false;
  size_t i = 0;
  auto end_part = [&] {
    if (!quoted_part) {
      const size_t b = part.find_first_not_of(" \t"), e = part.find_last_not_of(" \t");
      part = b == std::string::npos ? std::string() : part.substr(b, e - b + 1);
    }
    out += part;
    part.clear();
    quoted_part = false;
  };
  while (i < v.size()) {
    const char c = v[i++];
    if (c == '"') {
      in_quotes = !in_quotes;
      quoted_part = true;
      continue;
    }
    if (c == ',' && !in_quotes) {
      end_part();
      out += ',';
      continue;
    }
    if (c != '\\' || i >= v.size()) {
      part += c;
      continue;
    }
    const char e = v[i++];
    // clang-format off
    switch (e) {
      case 'a': part += '\a'; break;
      case 'b': part += '\b'; break;
      case 'f': part += '\f'; break;
      case 'n': part += '\n'; break;
      case 'r': part += '\r'; break;
      case 't': part += '\t'; break;
      case 'v': part += '\v'; break;
      case 'x': {
        uint32_t cp = 0;
        for (int n = 0; n < 6 && i < v.size() && hex_digit(v[i]) >= 0; ++n) cp = cp * 16 + uint32_t(hex_digit(v[i++]));
        put_utf8(part, cp > 0x10FFFF ? 0xFFFD : cp);
        break;
      }
      default:
        if (e >= '0' && e <= '7') {
          uint32_t cp = uint32_t(e - '0');
          for (int n = 0; n < 2 && i < v.size() && v[i] >= '0' && v[i] <= '7'; ++n) cp = cp * 8 + uint32_t(v[i++] - '0');
          put_utf8(part, cp);
        } else {
          part += e;  // \" \\ \' \? and anything else stand for themselves
        }
    }
    // clang-format on
  }
  end_part();
  if (out == "@Invalid()") return std::nullopt;
  if (out.size() >= 2 && out[0] == '@' && out[1] == '@') out.erase(0, 1);
  return out;
}

// ---- Whole files.
enum class read_result_ { absent, read, damaged };

// Parses text into store; damaged when a line is neither blank, a comment, a [group] nor a
// key=value line, or the text holds a NUL byte.
bool parse_ini(std::string_view text, ini_store_& store) {
  if (text.find('\0') != std::string_view::npos) return false;
  std::string group;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    const size_t b = line.find_first_not_of(" \t");
    if (b == std::string_view::npos) continue;
    line = line.substr(b, line.find_last_not_of(" \t") - b + 1);
    if (line[0] == ';' || line[0] == '#') continue;
    if (line[0] == '[') {
      if (line.back() != ']') return false;
      group = unescaped_name(line.substr(1, line.size() - 2));
      if (group == "General")
        group.clear();
      else if (group == "%General")
        group = "General";
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos || eq == 0) return false;
    std::string_view name = line.substr(0, eq);
    name = name.substr(0, name.find_last_not_of(" \t") + 1);
    const auto value = unescaped_value(line.substr(eq + 1));
    if (value) store[group][unescaped_name(name)] = *value;
  }
  return true;
}

std::string ini_text(const ini_store_& store) {
  std::string out;
  for (const auto& [group, keys] : store) {
    if (keys.empty()) continue;
    if (!out.empty()) out += '\n';
    out += "[" +
           (group.empty()        ? std::string("General")
            : group == "General" ? "%General"
                                 : escaped_name(group)) +
           "]\n";
    for (const auto& [key, value] : keys) out += escaped_name(key) + "=" + escaped_value(value) + "\n";
  }
  return out;
}

// Reads the store of one file. A file that cannot be parsed (or is beyond the size limit) is
// renamed beside itself ("<name>.bad") and noted for the user, so that the next save starts a
// sound store instead of failing on it again and again. A path with no regular file behind it
// (a pipe, a device, a folder) or a file that cannot be read is left alone and counts as damaged.
read_result_ read_store(const std::string& path, ini_store_& store) {
  if (path_info_of_(path).kind == path_info_::none) return read_result_::absent;
  std::string real;
  if (!resolve_save_target_(path, real)) return read_result_::damaged;
  regular_file_reader_ in(real);
  if (!in.is_open()) return file_exists_path_(real) ? read_result_::damaged : read_result_::absent;
  const bool fits = in.size() <= max_user_settings_bytes_;
  std::string bytes;
  if (fits && in.read(bytes, size_t(in.size())) != in.size()) return read_result_::damaged;
  if (fits && parse_ini(bytes, store)) return read_result_::read;
  store.clear();
  const std::string aside = real + ".bad";
  if (std::rename(real.c_str(), aside.c_str()) != 0) return read_result_::damaged;
  set_aside_list().push_back(aside);
  return read_result_::absent;
}

}  // namespace

std::string user_settings_folder_() {
  if (!folder_override().empty()) return folder_override();
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (base.isEmpty()) base = QStringLiteral(".");
  return (base + QStringLiteral("/arvex")).toStdString();
}

void set_user_settings_folder_(const std::string& folder) { folder_override() = folder; }

std::optional<std::string> user_setting_get_(const std::string& app, const std::string& section,
                                             const std::string& key) {
  ini_store_ store;
  if (read_store(file_of(app), store) != read_result_::read) return std::nullopt;
  const setting_path_ p = path_of(section, key);
  const auto g = store.find(p.group);
  if (g == store.end()) return std::nullopt;
  const auto k = g->second.find(p.key);
  if (k == g->second.end()) return std::nullopt;
  return k->second;
}

bool user_setting_put_(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& value) {
  const std::string path = file_of(app);
  std::error_code ec;
  std::filesystem::create_directories(user_settings_folder_(), ec);
  // Another copy of the program may be storing its settings at this moment: read its latest
  // file and write ours in under one lock, so that only the key given here changes and every
  // key the other stored survives.
  const file_lock_ lock(lock_path_beside_(path));
  ini_store_ store;
  if (read_store(path, store) == read_result_::damaged) return false;
  const setting_path_ p = path_of(section, key);
  store[p.group][p.key] = value;
  const std::string text = ini_text(store);
  if (text.size() > max_user_settings_bytes_) return false;
  return save_file_atomic_(path, text);
}

std::vector<std::string> take_set_aside_settings_() {
  std::vector<std::string> list;
  list.swap(set_aside_list());
  return list;
}

void note_settings_set_aside_(const std::string& path) { set_aside_list().push_back(path); }

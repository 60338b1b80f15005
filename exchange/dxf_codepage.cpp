// Texts of a DXF file by the code page its header names.
#include "exchange/dxf_codepage.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>

#include "exchange/dxf_values.h"
#include "platform/core/codepage.h"

namespace exchange_ {
namespace {

iconv_t as_iconv(void* cd) { return static_cast<iconv_t>(cd); }

bool all_digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// The iconv name of a DXF code page name (upper case); empty for "ASCII", which names no
// code page of its own. Names DXF does not use are tried as iconv knows them.
std::string iconv_name(const std::string& n) {
  if (n.rfind("ANSI_", 0) == 0 && all_digits(n.substr(5))) return n == "ANSI_1361" ? "JOHAB" : "CP" + n.substr(5);
  if (n.rfind("DOS", 0) == 0 && all_digits(n.substr(3))) return "CP" + n.substr(3);
  if (n.rfind("ISO8859-", 0) == 0 && all_digits(n.substr(8))) return "ISO-8859-" + n.substr(8);
  struct alias_ {
    std::string_view dxf, iconv;
  };
  static constexpr alias_ aliases[] = {
      {"ASCII", ""},        {"US-ASCII", ""},   {"BIG5", "CP950"},          {"GB2312", "CP936"},
      {"KSC5601", "CP949"}, {"JOHAB", "JOHAB"}, {"MACINTOSH", "MACINTOSH"}, {"UTF8", "UTF-8"},
  };
  for (const alias_& a : aliases)
    if (n == a.dxf) return std::string(a.iconv);
  return n;
}

}  // namespace

dxf_codepage_::~dxf_codepage_() {
  if (cd_) iconv_close(as_iconv(cd_));
}

void dxf_codepage_::set_version(std::string_view acadver) {
  const std::string v = dxf_upper_(dxf_trim_(acadver));
  // "AC1021" and later: the number after "AC" orders the releases.
  utf8_file_ = v.size() == 6 && v.rfind("AC", 0) == 0 && all_digits(v.substr(2)) && v.substr(2) >= "1021";
}

void dxf_codepage_::set_name(std::string_view dwgcodepage) {
  const std::string given(dxf_trim_(dwgcodepage));
  const std::string name = iconv_name(dxf_upper_(given));
  if (cd_) iconv_close(as_iconv(cd_));
  cd_ = nullptr;
  open_failed_ = false;
  unknown_.clear();
  declared_ = false;
  from_ = "CP1252";
  if (name.empty()) return;
  const iconv_t cd = iconv_open("UTF-8", name.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    unknown_ = given;
    return;
  }
  iconv_close(cd);
  from_ = name;
  declared_ = true;
}

bool dxf_codepage_::open() {
  if (cd_) return true;
  if (open_failed_) return false;
  const iconv_t cd = iconv_open("UTF-8", from_.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    open_failed_ = true;
    return false;
  }
  cd_ = cd;
  return true;
}

std::string dxf_codepage_::decode(std::string_view bytes) {
  size_t first = 0;
  while (first < bytes.size() && static_cast<unsigned char>(bytes[first]) < 0x80) ++first;
  if (first == bytes.size()) return std::string(bytes);
  // UTF-8 where the release says so, or where the file names no code page and the text is it.
  if ((utf8_file_ || !declared_) && dxf_valid_utf8_(bytes)) return dxf_escape_unshown_(bytes);
  if (!unknown_.empty()) unknown_used_ = unknown_;
  if (!open()) return dxf_escape_unshown_(cp1250_to_utf8_(bytes));
  const iconv_t cd = as_iconv(cd_);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::string out(bytes.substr(0, first));
  char* in = const_cast<char*>(bytes.data()) + first;
  size_t in_left = bytes.size() - first;
  char buf[256];
  while (in_left > 0) {
    char* to = buf;
    size_t to_left = sizeof buf;
    const size_t done = iconv(cd, &in, &in_left, &to, &to_left);
    out.append(buf, static_cast<size_t>(to - buf));
    if (done != static_cast<size_t>(-1) || errno == E2BIG) continue;
    // A byte the code page does not assign, or a two-byte character cut short.
    out.append("\xEF\xBF\xBD");
    ++in, --in_left;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  // A stateful code page ends its last shift.
  char* to = buf;
  size_t to_left = sizeof buf;
  iconv(cd, nullptr, nullptr, &to, &to_left);
  out.append(buf, static_cast<size_t>(to - buf));
  return dxf_escape_unshown_(out);
}

}  // namespace exchange_

// The 8-bit code page a DXF file names in $DWGCODEPAGE, and the file's texts read by it.
#pragma once
#include <string>
#include <string_view>

namespace exchange_ {

// Files before release AC1021 hold one- or two-byte texts in the code page their header names;
// later ones hold UTF-8. The bytes are converted by the C library's iconv. A file that names
// no code page is read as Windows-1252, as other readers take it, unless a text is valid UTF-8
// (some writers put UTF-8 into older releases without saying so).
class dxf_codepage_ {
 public:
  dxf_codepage_() = default;
  dxf_codepage_(const dxf_codepage_&) = delete;
  dxf_codepage_& operator=(const dxf_codepage_&) = delete;
  ~dxf_codepage_();

  // $ACADVER: AC1021 and later are UTF-8.
  void set_version(std::string_view acadver);
  // $DWGCODEPAGE; a name iconv does not know leaves Windows-1252 and is kept for the user.
  void set_name(std::string_view dwgcodepage);

  // Bytes of the file as the program's text: UTF-8, with every character Windows-1250 lacks
  // as its "\U+XXXX" escape. A byte the code page does not assign becomes U+FFFD.
  std::string decode(std::string_view bytes);

  // The code page name the file gave that is not known, once a text was read in its stead.
  const std::string& unknown_name_used() const { return unknown_used_; }

 private:
  bool open();  // the converter for from_, made at the first text that needs it

  bool utf8_file_ = false;
  bool declared_ = false;        // the file names a code page that is known
  std::string from_ = "CP1252";  // iconv name
  std::string unknown_;          // the file's name for a code page not known
  std::string unknown_used_;
  void* cd_ = nullptr;  // iconv_t
  bool open_failed_ = false;
};

}  // namespace exchange_

// The DXF writer's output buffer and pair writer, shared by the header/tables and the
// blocks/entities halves of the export.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exchange/kind_counts.h"

namespace exchange_ {

// The whole file is built in memory and saved in one step, so a failed export never
// leaves a half-written file behind.
struct dxf_out_ {
  std::string bytes;
  bool ok = true;  // false once a value could not be written (not finite)
  // Objects the release cannot hold, by the language key that names their kind, in the order
  // first met, with their counts: the user is told.
  std::vector<std::pair<std::string_view, int64_t>> left_out;
  // Written in another form than the drawing holds them, for the user: layer and block names
  // whose characters the release lacks, names cut at its length, objects of pages other than
  // the active one in the one model space.
  int64_t names_changed = 0, names_cut = 0, other_page_objects = 0;
};

// Number form: point separator, no leading zero before it, trailing zeros dropped,
// exponent form with "E" for very large or small magnitudes.
std::string dxf_number_form_(double v, int32_t digits);

void dxf_write_pair_(dxf_out_& out, int32_t code, int32_t value);
void dxf_write_pair_(dxf_out_& out, int32_t code, float value);   // 7 significant digits
void dxf_write_pair_(dxf_out_& out, int32_t code, double value);  // 15 significant digits
// A text is written trimmed, in Windows-1250, and never rewritten as a number.
void dxf_write_pair_(dxf_out_& out, int32_t code, std::string_view text);
inline void dxf_write_pair_(dxf_out_& out, int32_t code, const char* text) {
  dxf_write_pair_(out, code, std::string_view(text));
}
inline void dxf_write_pair_(dxf_out_& out, int32_t code, const std::string& text) {
  dxf_write_pair_(out, code, std::string_view(text));
}

// A symbol-table name as release AC1009 allows it: letters, digits, "$", "-" and "_",
// upper case, at most 31 characters; a leading "*" of anonymous blocks is kept.
// Other characters become "_"; an empty name becomes `empty`.
std::string dxf_table_name_(std::string_view name, std::string_view empty = "0");
// Counts a layer or block name as the release's rule writes it: `own`, the drawing's name, loses
// characters beyond letters, digits, blanks, "$", "-" and "_"; `whole`, the name with its
// number, is cut at 31 characters.
void dxf_count_name_(dxf_out_& out, std::string_view own, std::string_view whole);
// A text value as other readers show it: the program's diameter sign as the code "%%c" (its byte
// is another letter in the code page).
std::string dxf_text_codes_(std::string_view text);

}  // namespace exchange_

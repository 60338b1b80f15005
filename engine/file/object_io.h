// Payloads of the sixteen object kinds in the drawing and transfer file layout.
#pragma once
#include <cstddef>

#include "engine/model/store_state.h"
#include "platform/core/binary_io.h"

// What a field of the object record is to a block's copies and to an open.
enum class object_field_role_ {
  drawn,      // where the object lies and how it is drawn
  copy_own,   // layer and group: two copies of one block may hold them differently
  selection,  // written, but a drawing opens with nothing selected
};

// The object record's fields between its type and its payload, in the file's order, each stored
// at its member's size: f(member, offset from the first, role). The writer, both ways of reading
// and the library's block key all walk this one list, so none can miss a field the others have.
template <class F>
constexpr void for_each_object_field_(F&& f) {
  size_t at = 0;
  auto field = [&](auto member, object_field_role_ role) {
    f(member, at, role);
    at += sizeof(object_rec_{}.*member);
  };
  field(&object_rec_::x1, object_field_role_::drawn);
  field(&object_rec_::y1, object_field_role_::drawn);
  field(&object_rec_::x2, object_field_role_::drawn);
  field(&object_rec_::y2, object_field_role_::drawn);
  field(&object_rec_::page, object_field_role_::drawn);
  field(&object_rec_::layer, object_field_role_::copy_own);
  field(&object_rec_::draw_color, object_field_role_::drawn);
  field(&object_rec_::fill_color, object_field_role_::drawn);
  field(&object_rec_::line_style, object_field_role_::drawn);
  field(&object_rec_::line_width, object_field_role_::drawn);
  field(&object_rec_::selected, object_field_role_::selection);
  field(&object_rec_::group, object_field_role_::copy_own);
}

// The bytes of those fields.
constexpr size_t object_fields_bytes_() {
  size_t bytes = 0;
  for_each_object_field_([&](auto member, size_t, object_field_role_) { bytes += sizeof(object_rec_{}.*member); });
  return bytes;
}
static_assert(object_fields_bytes_() == 37, "a member's type is also the size the files store it at");

// Writes the payload of table entry `index` of kind `type` (1..16); an entry missing from the
// table writes as a default record so the file stays readable.
void put_object_payload_(byte_writer_& w, const object_tables_& t, int32_t type, int32_t index);
// Reads a payload into entry `index` of kind `type`, which the caller has made room for.
// Every count is checked against what remains before anything is allocated.
bool get_object_payload_(byte_reader_& r, object_tables_& t, int32_t type, int32_t index);

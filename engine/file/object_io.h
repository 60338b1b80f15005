// The object record in the drawing and transfer file layout: its common fields, and the payloads
// of the sixteen object kinds (their fields in engine/file/payload_fields.h).
#pragma once
#include <cstddef>
#include <type_traits>

#include "engine/file/payload_fields.h"
#include "engine/model/store_state.h"
#include "platform/core/binary_io.h"

// What a field of the object record is to a block's copies and to an open.
enum class object_field_role_ {
  drawn,      // where the object lies and how it is drawn
  copy_own,   // layer and group: two copies of one block may hold them differently
  selection,  // written, but a drawing opens with nothing selected
};

// Calls f(member, at, role) for each of Members, stored from `at` on at their own sizes. Each
// member comes as a type of its own, so that every call is made once and the compiler lays the
// field's read or write in place.
template <auto... Members, class F>
constexpr void object_fields_(F& f, size_t& at, object_field_role_ role) {
  ((f(std::integral_constant<decltype(Members), Members>{}, at, role), at += sizeof(object_rec_{}.*Members)), ...);
}

// The object record's fields between its type and its payload, in the file's order, each stored
// at its member's size: f(member, offset from the first, role), the field being o.*member.value.
// The writer, both ways of reading and the library's block key all walk this one list, so none
// can miss a field the others have.
template <class F>
constexpr void for_each_object_field_(F&& f) {
  using enum object_field_role_;
  size_t at = 0;
  object_fields_<&object_rec_::x1, &object_rec_::y1, &object_rec_::x2, &object_rec_::y2, &object_rec_::page>(f, at,
                                                                                                             drawn);
  object_fields_<&object_rec_::layer>(f, at, copy_own);
  object_fields_<&object_rec_::draw_color, &object_rec_::fill_color, &object_rec_::line_style,
                 &object_rec_::line_width>(f, at, drawn);
  object_fields_<&object_rec_::selected>(f, at, selection);
  object_fields_<&object_rec_::group>(f, at, copy_own);
}

// The bytes of those fields.
constexpr size_t object_fields_bytes_() {
  size_t bytes = 0;
  for_each_object_field_(
      [&](auto member, size_t, object_field_role_) { bytes += sizeof(object_rec_{}.*member.value); });
  return bytes;
}
static_assert(object_fields_bytes_() == 37, "a member's type is also the size the files store it at");

// Writes the payload of table entry `index` of kind `type` (1..16); an entry missing from the
// table writes as a default record so the file stays readable.
void put_object_payload_(byte_writer_& w, const object_tables_& t, int32_t type, int32_t index);
// Reads a payload into entry `index` of kind `type`, which the caller has made room for.
// Every count is checked against what remains before anything is allocated.
bool get_object_payload_(byte_reader_& r, object_tables_& t, int32_t type, int32_t index);

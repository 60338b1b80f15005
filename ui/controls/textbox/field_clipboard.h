// The desktop clipboard's editing keys for the one-line fields that the docking toolbars and the
// tool panel draw themselves (the classic command box, the panel's fields), as the text box has
// them: Ctrl+A selects the whole text, Ctrl+C copies the selection, Ctrl+X cuts it and Ctrl+V puts
// the clipboard's text in its place. Texts are UTF-8; anchor and caret count characters.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct field_edit_rec_ {
  std::string text;
  int32_t anchor = 0, caret = 0;
};

enum class field_key_ : uint8_t { none, selected, copied, edited };

// Applies the key when it is one of the four (key code 'A', 'C', 'V' or 'X' under Ctrl alone,
// shift code 2); `none` leaves the field as it was. A copy or cut of no selection does nothing.
field_key_ field_clipboard_key_(int32_t key_code, int16_t shift, field_edit_rec_& field);

// What a paste puts into a one-line field: the clipboard text's first line, without control
// characters and without what the fields cannot hold (characters outside Windows-1250, as typing
// gives them none either).
std::string field_paste_text_(std::string_view clip);

// A field's UTF-8 text as characters, and back: carets and selections count characters.
std::u32string field_chars_(std::string_view text);
std::string field_text_(const std::u32string& chars);

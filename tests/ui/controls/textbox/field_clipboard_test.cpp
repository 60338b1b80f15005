// The clipboard keys of the one-line fields the toolbars and the tool panel draw themselves.
#include <gtest/gtest.h>

#include <string>

#include "platform/services/clipboard.h"
#include "platform/window/event_loop.h"
#include "ui/controls/textbox/field_clipboard.h"

namespace {

// Runs each table row through one cycle: fill the clipboard, build a field, send one key, then
// compare the result code, text, selection and clipboard. Both the field and the clipboard are set
// afresh per row, so rows don't depend on their order. The clipboard is checked even after a paste
// or an ignored key, which must leave it as it was.
TEST(field_clipboard_test, select_copy_cut_and_paste_through_the_desktops_clipboard) {
  ensure_application_();
  struct row {
    const char* what;
    const char* text;
    // Counted in characters, not bytes, and in either order: 5 and 1 in "zażółć" select "ażół".
    // Positions past the end are clamped, so 9 in "ab" acts as 2.
    int32_t anchor, caret;
    int32_t key;
    // 2 is Ctrl and 3 is Ctrl+Shift; the match is exact, so 3 with V gives none.
    int16_t shift;
    const char* clip_before;
    field_key_ result;
    const char* text_after;
    // After a paste both sit behind the inserted text: five characters put in at 1 give 6.
    int32_t anchor_after, caret_after;
    const char* clip_after;
  };
  // clang-format off
  const row rows[] = {
      {"Ctrl+A selects all",         "zażółć", 2, 2, 'A', 2, "x",       field_key_::selected, "zażółć",   0, 6, "x"},
      {"Ctrl+C copies the selection", "zażółć", 5, 1, 'C', 2, "x",       field_key_::copied,   "zażółć",   5, 1, "ażół"},
      {"Ctrl+C of no selection",     "zażółć", 3, 3, 'C', 2, "x",       field_key_::copied,   "zażółć",   3, 3, "x"},
      {"Ctrl+X cuts",                "12,34",  2, 5, 'X', 2, "x",       field_key_::edited,   "12",       2, 2, ",34"},
      {"Ctrl+V replaces the selection", "line", 1, 3, 'V', 2, "@25 0",  field_key_::edited,   "l@25 0e",  6, 6, "@25 0"},
      {"Ctrl+V at the caret",        "ab",     1, 1, 'V', 2, "ę",       field_key_::edited,   "aęb",      2, 2, "ę"},
      {"a paste keeps the first line", "",     0, 0, 'V', 2, "10\r\n20", field_key_::edited,  "10",       2, 2, "10\r\n20"},
      {"no tabs nor other scripts",  "",       0, 0, 'V', 2, "a\tbЖc",   field_key_::edited,  "abc",      3, 3, "a\tbЖc"},
      {"positions past the end",     "ab",     9, 9, 'V', 2, "c",       field_key_::edited,   "abc",      3, 3, "c"},
      {"Ctrl+Shift+V is not one",    "ab",     0, 0, 'V', 3, "c",       field_key_::none,     "ab",       0, 0, "c"},
      {"Ctrl+Z is not one",          "ab",     0, 0, 'Z', 2, "c",       field_key_::none,     "ab",       0, 0, "c"},
  };
  // clang-format on
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    ASSERT_TRUE(clipboard_set_text_(r.clip_before));
    field_edit_rec_ f{r.text, r.anchor, r.caret};
    EXPECT_EQ(field_clipboard_key_(r.key, r.shift, f), r.result);
    EXPECT_EQ(f.text, r.text_after);
    EXPECT_EQ(f.anchor, r.anchor_after);
    EXPECT_EQ(f.caret, r.caret_after);
    EXPECT_EQ(clipboard_text_(), r.clip_after);
  }
}

}  // namespace

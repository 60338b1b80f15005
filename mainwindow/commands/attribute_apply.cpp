// A chosen attribute goes to what new objects get and, as one undo step, to the selection.
#include "mainwindow/commands/attribute_apply.h"

#include "engine/file/undo_bracket.h"
#include "engine/zaz_class.h"
#include "mainwindow/commands/command_host.h"
#include "mainwindow/main_state.h"
#include "shell/language.h"

// Stores the value in the window state first, so the next drawn object gets it even with nothing
// selected, then runs a second switch inside an undo bracket to pass it to the selection through
// the engine. Style and width are cut to 16 bits for the state, while the engine setters receive
// the full value. The kind none returns before either part.
void apply_attribute_(command_host_& h, attribute_kind_ kind, int32_t value, const char* undo_key) {
  main_state_rec_& st = h.state_();
  switch (kind) {
    case attribute_kind_::draw_colour: st.attr_dcolor_ = value; break;
    case attribute_kind_::fill_colour: st.attr_fcolor_ = value; break;
    case attribute_kind_::line_style: st.attr_style_ = int16_t(value); break;
    case attribute_kind_::line_width: st.attr_width_ = int16_t(value); break;
    case attribute_kind_::none: return;
  }
  zaz_class_& e = h.engine_();
  // With no selection the call ends here, so no empty undo step is made.
  if (e.select_info_() < 1) return;
  undo_bracket_(e, lang_text_(undo_key), [&] {
    switch (kind) {
      case attribute_kind_::draw_colour: e.set_color_d_(value); break;
      case attribute_kind_::fill_colour: e.set_color_f_(value); break;
      case attribute_kind_::line_style: e.set_style_(value); break;
      case attribute_kind_::line_width: e.set_width_(value); break;
      case attribute_kind_::none: break;
    }
  });
  h.ref_edit_(true_, false_);
}

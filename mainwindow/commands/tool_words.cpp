// The tool words: the tool panel keeps the values of the tool being left, the new tool becomes
// current and the interface shows it (a shared button shows the variant chosen last and repeats
// it), then the cursor and the panel's rows follow the new tool. "zoomall" changes no tool.
#include "engine/zaz_class.h"
#include "mainwindow/commands/command_run.h"
#include "mainwindow/mdi.h"
#include "shell/language.h"
#include "shell/shell_text.h"
#include "ui/controls/docktb/xdocktb.h"
#include "ui/controls/ribbon/ribbon_control.h"
#include "ui/controls/sidepanel/xcpanelbox.h"

namespace {
// The row of a word that chooses a tool here; the other tool words have commands of their own.
const tool_code_rec_* tool_word(const std::string& word) {
  const tool_code_rec_* t = tool_of_word_(word);
  return t && t->group != tool_group_::none ? t : nullptr;
}

void show_variant_ribbon(MDI_& m, const tool_code_rec_& t, const std::string& key) {
  xribbon_& r = m.ribbon()->model();
  r.set_buttonicon_(key, m.gui_fields_.*t.icon);
  r.buttonkey2_(key, t.tool);
  r.buttontext_(key, lang_text_(t.caption_key));
  r.buttonwidth_(key, false, 0);
  r.buttonwidth_(key, true, 0);
  r.buttonchecked_(key, true);
}
}  // namespace

bool command_words_::tool_words_(MDI_& m, command_run_rec_& c) {
  if (c.word == "zoomall") {
    c.handled = true;
    m.eng_.view_all_(false_, 0);
    m.ref_(false_, false_);
    return true;
  }
  const tool_code_rec_* t = tool_word(c.word);
  if (!t) return false;
  const bool ribbon = m.gui_type_ < gui_classic_;
  // Leaving the current tool.
  c.handled = true;
  c.tool_chosen = t->group != tool_group_::view;
  m.save_adraw_();  // under the tool the rows shown belong to
  if (std::string(t->tool) == "IMAGE" && trim_blanks_(m.image_file_).empty()) {
    m.choose_image_file_();
    if (trim_blanks_(m.image_file_).empty()) {
      c.skip_tail = true;
      return true;
    }
  }
  uncheck_zoom_items_(m);
  clear_ribbon_tool_groups_(m);
  // Making the new tool current and showing it.
  const std::string key = ribbon ? t->ribbon_key : t->classic_key;
  c.handled = m.set_tool_(t->tool, key, 0);
  if (ribbon && m.ribbon_ && *t->caption_key) show_variant_ribbon(m, *t, key);
  if (!ribbon && m.docktb_) {
    if (*t->menu_item) m.docktb_->menu_check_(t->menu_item, true_);
    if (t->classic_variant) {
      const int32_t id = m.docktb_->key2id_(key);
      if (id > 0) {
        m.docktb_->button_ico_(id, m.gui_fields_.*t->icon);
        m.docktb_->button_key2_(id, t->tool);
      }
    }
  }
  if (t->group == tool_group_::view && t->tool != std::string("ZOOM_IN") && t->tool != std::string("ZOOM_OUT"))
    m.panel_->item_checked_(t->tool, true_);
  // Setting up the new tool.
  m.auto_pointer_();
  tool_rows_(m);
  return true;
}

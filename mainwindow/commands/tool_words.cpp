// The tool words: the tool panel keeps the values of the tool being left, the new tool becomes
// current and the interface shows it (a shared button shows the variant chosen last and repeats
// it), then the cursor and the panel's rows follow the new tool. "zoomall" changes no tool.
#include <algorithm>
#include <vector>

#include "engine/zaz_class.h"
#include "mainwindow/commands/command_entry.h"
#include "mainwindow/commands/command_host.h"
#include "mainwindow/tools/tool_table.h"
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

void show_variant_ribbon(command_host_& h, const tool_code_rec_& t, const std::string& key) {
  xribbon_& r = h.ribbon_()->model();
  r.set_buttonicon_(key, h.gui_fields_().*t.icon);
  r.buttonkey2_(key, t.tool);
  r.buttontext_(key, lang_text_(t.caption_key));
  r.buttonwidth_(key, false, 0);
  r.buttonwidth_(key, true, 0);
  r.buttonchecked_(key, true);
}

void zoom_all(command_host_& h, command_run_rec_& c) {
  c.handled = true;
  h.engine_().view_all_(false_, 0);
  h.ref_(false_, false_);
}

void choose_tool(command_host_& h, command_run_rec_& c) {
  const tool_code_rec_* t = tool_word(c.word);
  const bool ribbon = !h.classic_();
  // Leaving the current tool.
  c.handled = true;
  c.tool_chosen = t->group != tool_group_::view;
  h.save_tool_rows_();  // under the tool the rows shown belong to
  if (t->id == tool_id_::image && trim_blanks_(h.image_file_()).empty()) {
    h.choose_image_file_();
    if (trim_blanks_(h.image_file_()).empty()) {
      c.skip_tail = true;
      return;
    }
  }
  uncheck_zoom_items_(h);
  clear_ribbon_tool_groups_(h);
  // Making the new tool current and showing it.
  const std::string key = ribbon ? t->ribbon_key : t->classic_key;
  c.handled = h.set_tool_(t->tool, key);
  if (ribbon && h.ribbon_() && *t->caption_key) show_variant_ribbon(h, *t, key);
  xdocktb_* d = h.docktb_();
  if (!ribbon && d) {
    if (*t->menu_item) d->menu_check_(t->menu_item, true_);
    if (t->classic_variant) {
      const int32_t id = d->key2id_(key);
      if (id > 0) {
        d->button_ico_(id, h.gui_fields_().*t->icon);
        d->button_key2_(id, t->tool);
      }
    }
  }
  if (t->group == tool_group_::view && t->id != tool_id_::zoom_in && t->id != tool_id_::zoom_out)
    h.tool_panel_().item_checked_(t->tool, true_);
  // Setting up the new tool.
  h.auto_pointer_();
  h.tool_rows_();
}
}  // namespace

// "zoomall", then every word of the tool table that chooses a tool here.
std::span<const word_step_rec_> command_entry_::tool_words_() {
  static const std::vector<word_step_rec_> words = [] {
    std::vector<word_step_rec_> v{{"zoomall", zoom_all}};
    for (const tool_code_rec_& t : tool_table_()) {
      const std::string_view all = t.words;
      for (size_t i = 0; i < all.size();) {
        const size_t end = std::min(all.find(' ', i), all.size());
        const std::string_view w = all.substr(i, end - i);
        if (!w.empty() && tool_word(std::string(w))) v.push_back({w, choose_tool});
        i = end + 1;
      }
    }
    return v;
  }();
  return words;
}

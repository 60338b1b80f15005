// Words that change the selection as a whole: delete, the library folders from block-group
// frames, the conversions, the dimension-style dialog and the twenty arrangement words. Each
// change is one undo step; the conversions and arrangements make theirs even when nothing was
// selected, "delete" only when something was.
#include <vector>

#include "engine/zaz_class.h"
#include "mainwindow/commands/command_entry.h"
#include "mainwindow/commands/command_host.h"
#include "mainwindow/dialog_seam.h"

namespace {
// Turns words about the selection into engine calls and hands them to the command entry as two
// tables. Changes go through undo_step_, which also does the refreshes, so the steps add none of
// their own; the dialog step and the library-folder step bypass it. A step marks its word handled
// itself, since an unmarked word goes on to be tried as a typed point.
enum class arrange_op { order, align, resize, space };

// A code has meaning only together with its op, which picks the engine call: 1 is front under
// order but left under align.
struct arrange_word_rec {
  const char* word;
  arrange_op op;
  int32_t code;
  const char* undo_key;
};

// The codes are the engine's, not the digits of the words; several keys serve two words.
const arrange_word_rec arrange_words[] = {
    {"a2front", arrange_op::order, 1, "change.arrange.2front"},
    {"a2back", arrange_op::order, 2, "change.arrange.2back"},
    {"a2left", arrange_op::align, 1, "change.arrange.a.left"},
    {"a2center", arrange_op::align, 5, "change.arrange.a.vmin"},
    {"a2right", arrange_op::align, 2, "change.arrange.a.right"},
    {"a2top", arrange_op::align, 3, "change.arrange.a.top"},
    {"a2middle", arrange_op::align, 6, "change.arrange.a.hmin"},
    {"a2bottom", arrange_op::align, 4, "change.arrange.a.bottom"},
    {"a2max", arrange_op::resize, 4, "change.arrange.s.both"},
    {"a2maxh", arrange_op::resize, 5, "change.arrange.s.height"},
    {"a2maxv", arrange_op::resize, 6, "change.arrange.s.width"},
    {"a2min", arrange_op::resize, 1, "change.arrange.s.both"},
    {"a2minh", arrange_op::resize, 2, "change.arrange.s.height"},
    {"a2minv", arrange_op::resize, 3, "change.arrange.s.width"},
    {"a2d1h", arrange_op::space, 2, "change.arrange.d.heq"},
    {"a2d2h", arrange_op::space, 1, "change.arrange.d.heq"},
    {"a2d0h", arrange_op::space, 3, "change.arrange.d.hrm"},
    {"a2d1v", arrange_op::space, 5, "change.arrange.d.veq"},
    {"a2d2v", arrange_op::space, 4, "change.arrange.d.veq"},
    {"a2d0v", arrange_op::space, 6, "change.arrange.d.vrm"},
};

// The word counts as handled before the selection is tested, so "delete" with nothing selected is
// not tried as a typed point.
void delete_selection(command_host_& h, command_run_rec_& c) {
  c.handled = true;
  if (h.engine_().select_info_() >= 1) undo_step_(h, "change.trn.delete", [](zaz_class_& z) { z.delete_object_(0); });
}

void library_folders(command_host_& h, command_run_rec_&) {
  h.engine_().bg2ldir_();  // leaves the word unhandled
}

void convert_to_lines(command_host_& h, command_run_rec_& c) {
  const std::string& w = c.word;
  c.handled = true;
  // The flag picks both the undo text and the engine's mode: "conv2ln" gives true and the c2ln
  // key, "conv2pl" gives false and the c2pl key.
  const bool lines = w == "c2ln" || w == "conv2ln";
  undo_step_(h, lines ? "change.trn.c2ln" : "change.trn.c2pl", [lines](zaz_class_& z) { z.conv2pl_(to_flag_(lines)); });
}

void convert_to_polygon(command_host_& h, command_run_rec_& c) {
  c.handled = true;
  undo_step_(h, "change.trn.c2pl", [](zaz_class_& z) { z.conv2pg_(); });
}

// The dialog returns no result, so the refreshes run however it was closed.
void dimension_styles(command_host_& h, command_run_rec_& c) {
  c.handled = true;
  h.show_dialog_(dlg_dimstyles_);
  h.ref_dstyles_();
  h.ref_states_();
  h.ref_(false_, false_);
}

// The twenty words share this step, so the row is looked up again by word: "a2d1h" finds op space
// with code 2 and ends in arrange_space_(2).
void arrange(command_host_& h, command_run_rec_& c) {
  for (const arrange_word_rec& a : arrange_words) {
    if (c.word != a.word) continue;
    c.handled = true;
    // Capturing the row by reference is sound because it lives in a constant table with static
    // storage.
    undo_step_(h, a.undo_key, [&a](zaz_class_& z) {
      // These words leave tool_chosen unset, so the tail would not clear the tracking points; it
      // is done here.
      z.hpoint_clear_();
      switch (a.op) {
        case arrange_op::order: z.arrange_order_(a.code); break;
        case arrange_op::align: z.arrange_align_(a.code); break;
        case arrange_op::resize: z.arrange_resize_(a.code); break;
        case arrange_op::space: z.arrange_space_(a.code); break;
      }
    });
    return;
  }
}

// clang-format off
const word_step_rec_ edit_words[] = {
    {"delete", delete_selection},   {"bg2d", library_folders},      {"bg2ld", library_folders},
    {"c2pl", convert_to_lines},     {"conv2pl", convert_to_lines},  {"c2ln", convert_to_lines},
    {"conv2ln", convert_to_lines},  {"c2pg", convert_to_polygon},
};
// clang-format on
}  // namespace

std::span<const word_step_rec_> command_entry_::edit_words_() { return edit_words; }

// "dimstyles", then the arrangement words.
std::span<const word_step_rec_> command_entry_::arrange_words_() {
  // Built once, on the first call, and kept static because the returned span points into it. A new
  // row in arrange_words becomes a command word without further changes here.
  static const std::vector<word_step_rec_> words = [] {
    std::vector<word_step_rec_> v{{"dimstyles", dimension_styles}};
    for (const arrange_word_rec& a : arrange_words) v.push_back({a.word, arrange});
    return v;
  }();
  return words;
}

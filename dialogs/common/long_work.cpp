// The work box around one long engine operation.
#include "dialogs/common/long_work.h"

#include <new>
#include <utility>

#include "engine/zaz_class.h"
#include "platform/services/dialogs.h"
#include "platform/services/work_box.h"
#include "platform/window/window.h"
#include "shell/language.h"
#include "shell/program_dir.h"

int32_t run_long_work_(zaz_class_& e, window_* owner, const std::string& text, const std::function<void()>& work) {
  work_box_ box(text, program_title_, lang_text_("common.pmenu.cancel"), owner);
  // The progress procedure (the status bar) stays; the break procedure is the box's meanwhile,
  // and goes with the box however the work ends (want of memory is thrown on to the event).
  // Whatever way the work ends (done, stopped, refused, or memory running out in it), its
  // progress goes from the status bar with the box.
  struct break_back {
    zaz_class_& e;
    std::function<void()> brk;
    ~break_back() {
      e.break_function_(std::move(brk));
      if (e.progress_() == -1) return;
      try {
        e.progress_refresh_(-1);
      } catch (const std::bad_alloc&) {
        e.progress_(-1);  // shown gone at the next repaint
      }
    }
  } back{e, e.calls.break_proc};
  e.work_begin_();  // an operation that keeps no count of its own still ends as done
  e.break_function_([&] {
    box.percent_(e.work_percent_());
    box.pump_();
    if (box.cancelled_()) e.work_stop_();
  });
  work();
  return e.work_end_();
}

bool confirm_large_work_(int64_t count, int64_t limit, const std::string& key, const std::string& p0,
                         const std::string& p1, const std::string& p2, window_* owner) {
  if (count <= limit) return true;
  return message_box_(lang_text_(key, p0, p1, p2), program_title_, box_yes_no_ + box_icon_question_, owner) ==
         answer_yes_;
}

disabled_while_::disabled_while_(window_& w) : w_(w) { w_.enable_(false); }

void disabled_while_::end() {
  if (on_) w_.enable_(true);
  on_ = false;
}

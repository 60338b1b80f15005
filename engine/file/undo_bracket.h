// One undo step around a change to the drawing: the state before the change is taken, the change
// runs, and the step is saved under its name, so no caller can forget either end of the pair.
// A change that runs out of memory is refused: the drawing goes back to what it was before it
// and the user is told (state_refuse_); the answer is false then.
#pragma once
#include <new>
#include <string>

#include "engine/zaz_class.h"

template <typename Change>
bool undo_bracket_(zaz_class_& e, const std::string& name, Change&& change) {
  e.state_begin_();
  try {
    change();
  } catch (const std::bad_alloc&) {
    e.state_refuse_();
    return false;
  }
  e.state_save_(name);
  return !is_set_(e.memory_refused_());
}

// The before copy a long change is put back from when it is stopped or refused (state_cancel_):
// the caller's open step when there is one, else a copy taken for the change alone and let go
// at its end, with no step made.
class before_copy_ {
 public:
  explicit before_copy_(zaz_class_& e) : e_(e) {}
  before_copy_(const before_copy_&) = delete;
  before_copy_& operator=(const before_copy_&) = delete;
  ~before_copy_() {
    if (own_) let_go();
  }
  // False when even the copy cannot be had: the change must not start, and the user is told
  // memory ran short.
  bool hold() {
    if (e_.file.before.tables_held) return true;
    try {
      e_.state_begin_();
    } catch (const std::bad_alloc&) {
      let_go();
      e_.memory_refuse_();
      return false;
    }
    own_ = true;
    return true;
  }
  // Runs the change. Want of memory in it (thrown, or a store that could not grow), when this
  // copy is the change's own, puts the drawing back and tells the user: false. Inside a step it
  // goes on to the step's own refusal.
  template <class F>
  bool run(F&& change) {
    if (!own_) {
      change();
      return true;
    }
    try {
      change();
    } catch (const std::bad_alloc&) {
      e_.store.memory_short = true;
    }
    if (!e_.store.memory_short) return true;
    own_ = false;
    e_.state_refuse_();
    return false;
  }

 private:
  void let_go() {
    e_.store.snapshot.clear();
    e_.file.before.tables_held = false;
  }
  zaz_class_& e_;
  bool own_ = false;
};

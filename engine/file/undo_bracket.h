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

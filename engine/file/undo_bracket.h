// One undo step around a change to the drawing: the state before the change is taken, the change
// runs, and the step is saved under its name, so no caller can forget either end of the pair.
#pragma once
#include <string>

#include "engine/zaz_class.h"

template <typename Change>
void undo_bracket_(zaz_class_& e, const std::string& name, Change&& change) {
  e.state_begin_();
  change();
  e.state_save_(name);
}

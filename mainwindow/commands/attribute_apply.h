// A drawing attribute chosen in the classic attribute toolbar or the side panel's lists.
#pragma once
#include <cstdint>

#include "mainwindow/interface/command_words.h"

class command_host_;

// Makes value the attribute of its kind for what is drawn next and gives it to the selection,
// if any, as one undo step named by the language key undo_key.
void apply_attribute_(command_host_& h, attribute_kind_ kind, int32_t value, const char* undo_key);

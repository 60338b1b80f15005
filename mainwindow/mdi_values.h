// The main window's small value rules, apart from its class so that the code and tests that need
// only them do not include mdi.h: the stored interface type, the zoom slider's factor and text,
// and the text of a page, layer or style list item.
#pragma once
#include <cstdint>
#include <string>

// The interface type a stored GUI/Type value gives: 1 or more classic, below 1 ribbon.
int32_t gui_type_from_setting_(double stored);
// The zoom factor of a slider position (100 doubles, -100 halves).
float zoom_slider_factor_(int32_t value);
// The zoom field's text for a view zoom in pixels per drawing unit: 1.25 is "125%".
std::string zoom_percent_text_(float zoom);
// The text of a page, layer or style list item: "2 - Plan", or the numbered no-title text.
std::string list_item_text_(int32_t number, const std::string& title, const std::string& no_title_key);

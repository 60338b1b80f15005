// The window caption of an untitled drawing and the title of the main window's message boxes.
#pragma once

inline constexpr const char* program_title_ = "Arvex 2014";

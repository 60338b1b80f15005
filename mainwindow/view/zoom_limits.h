// Zoom limits the view handlers keep: repeated drags and steps never leave them.
#pragma once

inline constexpr float zoom_lowest_ = 1e-6f;
inline constexpr float zoom_highest_ = 1e6f;

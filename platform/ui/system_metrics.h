// GetSystemMetrics for the few metrics the dialogs lay themselves out by.
// The values are those of this window layer's own drawing (the caption strip
// of child dialogs, the icon size of icon statics), not of any window manager.
#pragma once

namespace platform {

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CXDLGFRAME = 7;
inline constexpr int SM_CYDLGFRAME = 8;
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;
inline constexpr int SM_CXSMICON = 49;
inline constexpr int SM_CYSMICON = 50;

// 0 for an index not listed above. Screen sizes need a QGuiApplication (0 without one).
int GetSystemMetrics(int index);

}  // namespace platform

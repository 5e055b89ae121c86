// Window, dialog and control style bits and the window messages' codes that
// the programs' dialog code names, with their Windows values.
#pragma once

#include <cstdint>

namespace platform {

// Window styles.
inline constexpr std::uint32_t WS_POPUP = 0x80000000;
// The WS_ bits here fill the upper 16 bits of a style, and the dialog and control bits below fit
// in the lower 16, so one 32-bit value carries both.
inline constexpr std::uint32_t WS_CHILD = 0x40000000;
inline constexpr std::uint32_t WS_MINIMIZE = 0x20000000;
inline constexpr std::uint32_t WS_VISIBLE = 0x10000000;
inline constexpr std::uint32_t WS_DISABLED = 0x08000000;
inline constexpr std::uint32_t WS_CLIPCHILDREN = 0x02000000;
inline constexpr std::uint32_t WS_MAXIMIZE = 0x01000000;
// Two bits, one of which is WS_BORDER: test `(style & WS_CAPTION) == WS_CAPTION`, as a mere border
// also gives a nonzero result.
inline constexpr std::uint32_t WS_CAPTION = 0x00C00000;
inline constexpr std::uint32_t WS_BORDER = 0x00800000;
inline constexpr std::uint32_t WS_VSCROLL = 0x00200000;
inline constexpr std::uint32_t WS_HSCROLL = 0x00100000;
inline constexpr std::uint32_t WS_SYSMENU = 0x00080000;
inline constexpr std::uint32_t WS_THICKFRAME = 0x00040000;
inline constexpr std::uint32_t WS_GROUP = 0x00020000;
inline constexpr std::uint32_t WS_TABSTOP = 0x00010000;
// Same bit as WS_GROUP, just as WS_MAXIMIZEBOX equals WS_TABSTOP; whether the style belongs to a
// control or to a framed window decides the meaning.
inline constexpr std::uint32_t WS_MINIMIZEBOX = 0x00020000;
inline constexpr std::uint32_t WS_MAXIMIZEBOX = 0x00010000;
// The sum of WS_CAPTION, WS_SYSMENU, WS_THICKFRAME, WS_MINIMIZEBOX and WS_MAXIMIZEBOX.
inline constexpr std::uint32_t WS_OVERLAPPEDWINDOW = 0x00CF0000;

// Dialog styles (DS_SETFONT is in platform/res/dialog_template_reader.h).
inline constexpr std::uint32_t DS_ABSALIGN = 0x01;
inline constexpr std::uint32_t DS_MODALFRAME = 0x80;
inline constexpr std::uint32_t DS_CENTER = 0x0800;

// Button styles: the low four bits are the kind.
inline constexpr std::uint32_t BS_PUSHBUTTON = 0x0;
inline constexpr std::uint32_t BS_DEFPUSHBUTTON = 0x1;
inline constexpr std::uint32_t BS_CHECKBOX = 0x2;
// The kinds are numbers, not flags: 0x3 contains the bits of both 0x1 and 0x2, so a kind has to be
// masked out and compared whole.
inline constexpr std::uint32_t BS_AUTOCHECKBOX = 0x3;
inline constexpr std::uint32_t BS_RADIOBUTTON = 0x4;
inline constexpr std::uint32_t BS_3STATE = 0x5;
inline constexpr std::uint32_t BS_AUTO3STATE = 0x6;
inline constexpr std::uint32_t BS_GROUPBOX = 0x7;
inline constexpr std::uint32_t BS_AUTORADIOBUTTON = 0x9;
inline constexpr std::uint32_t BS_OWNERDRAW = 0xB;
// For example, 0x50010003 & 0xF is 3, BS_AUTOCHECKBOX; the rest is WS_CHILD, WS_VISIBLE and
// WS_TABSTOP.
inline constexpr std::uint32_t BS_TYPEMASK = 0xF;

// Check states (BST_*).
inline constexpr int BST_UNCHECKED = 0;
inline constexpr int BST_CHECKED = 1;
// Nonzero like BST_CHECKED, so a check state must not be read as a bool.
inline constexpr int BST_INDETERMINATE = 2;

// Static styles.
inline constexpr std::uint32_t SS_LEFT = 0x0;
inline constexpr std::uint32_t SS_CENTER = 0x1;
inline constexpr std::uint32_t SS_RIGHT = 0x2;
inline constexpr std::uint32_t SS_ICON = 0x3;
inline constexpr std::uint32_t SS_TYPEMASK = 0x1F;
// Lies outside the type mask: 0x82 & 0x1F is still SS_RIGHT.
inline constexpr std::uint32_t SS_NOPREFIX = 0x80;

// Edit styles.
inline constexpr std::uint32_t ES_CENTER = 0x1;
inline constexpr std::uint32_t ES_RIGHT = 0x2;
inline constexpr std::uint32_t ES_MULTILINE = 0x4;
inline constexpr std::uint32_t ES_AUTOVSCROLL = 0x40;
// The value 0x80 is also SS_NOPREFIX, LBS_USETABSTOPS and DS_MODALFRAME; low style bits mean
// something only together with the control's class.
inline constexpr std::uint32_t ES_AUTOHSCROLL = 0x80;
inline constexpr std::uint32_t ES_READONLY = 0x800;
inline constexpr std::uint32_t ES_WANTRETURN = 0x1000;

// List box styles.
inline constexpr std::uint32_t LBS_NOTIFY = 0x1;
inline constexpr std::uint32_t LBS_SORT = 0x2;
inline constexpr std::uint32_t LBS_USETABSTOPS = 0x80;

// Combo box styles.
inline constexpr std::uint32_t CBS_SIMPLE = 0x1;
inline constexpr std::uint32_t CBS_DROPDOWN = 0x2;
// Equals CBS_SIMPLE and CBS_DROPDOWN combined, so compare after masking with CBS_TYPEMASK.
inline constexpr std::uint32_t CBS_DROPDOWNLIST = 0x3;
inline constexpr std::uint32_t CBS_TYPEMASK = 0x3;
inline constexpr std::uint32_t CBS_SORT = 0x100;

// Up-down styles.
inline constexpr std::uint32_t UDS_SETBUDDYINT = 0x2;
inline constexpr std::uint32_t UDS_ALIGNRIGHT = 0x4;
inline constexpr std::uint32_t UDS_AUTOBUDDY = 0x10;

// Notification codes passed with a command.
inline constexpr std::uint16_t BN_CLICKED = 0;
inline constexpr std::uint16_t CBN_SELCHANGE = 1;
// Same value as CBN_SELCHANGE: the code alone does not tell which kind of control sent it.
inline constexpr std::uint16_t LBN_SELCHANGE = 1;
inline constexpr std::uint16_t LBN_DBLCLK = 2;
inline constexpr std::uint16_t CBN_EDITCHANGE = 5;
inline constexpr std::uint16_t EN_CHANGE = 0x0300;
// -722 is 0xFFFFFD2E in 32 bits. Held in 16 unsigned bits this is 64814, so it does not compare
// equal to -722 itself.
inline constexpr std::uint16_t UDN_DELTAPOS = 0xFD2E;  // low word of -722

// ShowWindow commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_RESTORE = 9;

// Message-box flags (the programs' own message box reads them).
inline constexpr std::uint32_t MB_OK = 0x0;
inline constexpr std::uint32_t MB_OKCANCEL = 0x1;
inline constexpr std::uint32_t MB_YESNO = 0x4;
inline constexpr std::uint32_t MB_ICONHAND = 0x10;
inline constexpr std::uint32_t MB_ICONQUESTION = 0x20;
// Equals the hand and question bits together, so the icon is a field to mask with 0xF0, not a set
// of flags.
inline constexpr std::uint32_t MB_ICONEXCLAMATION = 0x30;
inline constexpr std::uint32_t MB_ICONASTERISK = 0x40;
// Sits above the button and icon fields: 0x124 is MB_YESNO, MB_ICONQUESTION and this flag.
inline constexpr std::uint32_t MB_DEFBUTTON2 = 0x100;

// System-menu commands.
inline constexpr std::uint32_t SC_CLOSE = 0xF060;

}  // namespace platform

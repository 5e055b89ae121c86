/* Window, dialog and control style bits and the language numbers that the
   resource scripts use, with their Windows values. The build has no Windows
   SDK headers, so the scripts include this file instead of <windows.h>.
   C++ code never includes it: win_types.h and the window layer carry what
   the code needs. */
#ifndef LEX_RESOURCES_RC_DEFS_H
#define LEX_RESOURCES_RC_DEFS_H

/* Dialog and message-box results used as control numbers. */
#define IDOK 1
#define IDCANCEL 2
#define IDYES 6
#define IDNO 7

/* Window styles. */
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_EX_CLIENTEDGE 0x00000200L

/* Dialog styles. */
#define DS_ABSALIGN 0x01L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_CENTER 0x0800L

/* Button styles. */
#define BS_PUSHBUTTON 0x00L
#define BS_DEFPUSHBUTTON 0x01L
#define BS_AUTOCHECKBOX 0x03L
#define BS_GROUPBOX 0x07L
#define BS_AUTORADIOBUTTON 0x09L
#define BS_OWNERDRAW 0x0BL

/* Edit styles. */
#define ES_LEFT 0x0000L
#define ES_MULTILINE 0x0004L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_READONLY 0x0800L

/* Static styles. */
#define SS_LEFT 0x00L
#define SS_RIGHT 0x02L
#define SS_ICON 0x03L
#define SS_NOPREFIX 0x80L

/* The predefined static class by its ordinal: CONTROL with it keeps the size
   of an icon, which the ICON statement drops. */
#define CLASS_STATIC 0x82

/* List box and combo box styles. */
#define LBS_NOTIFY 0x0001L
#define LBS_USETABSTOPS 0x0080L
#define LBS_NOINTEGRALHEIGHT 0x0100L
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_SORT 0x0100L

/* Up-down control styles. */
#define UDS_ALIGNRIGHT 0x0004L
#define UDS_AUTOBUDDY 0x0010L
#define UDS_ARROWKEYS 0x0020L

/* Version information. */
#define VS_VERSION_INFO 1
#define VS_FFI_FILEFLAGSMASK 0x3FL
#define VOS__WINDOWS32 0x4L
#define VFT_APP 0x1L
#define VFT2_UNKNOWN 0x0L

/* Languages: primary language, sublanguage. */
#define LANG_ENGLISH 0x09
#define SUBLANG_ENGLISH_US 0x01
#define LANG_ITALIAN 0x10
#define SUBLANG_ITALIAN 0x01
#define LANG_PORTUGUESE 0x16
#define SUBLANG_PORTUGUESE_BRAZILIAN 0x01
#define SUBLANG_PORTUGUESE 0x02

#endif

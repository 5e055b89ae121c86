// Numbers of every dialog, control, string and icon resource of lexinstall
// and dictpick. The resource scripts and the C++ code include this one file,
// so a number is written down once. The resource-language modules (1040.DLL,
// 1046.DLL, 2070.DLL) carry lexinstall's dialogs and strings under the same
// numbers.
//
// Plain #defines only: the file must be readable by the resource compiler's
// preprocessor. IDOK (1), IDCANCEL (2), IDYES (6) and IDNO (7) are not
// defined here because C++ code gets them from platform/win_types.h; the
// scripts get them from resources/rc_defs.h.
#ifndef LEX_RESOURCES_RESOURCE_IDS_H
#define LEX_RESOURCES_RESOURCE_IDS_H

#define IDC_STATIC (-1)

// ---------------------------------------------------------------------------
// Icon
#define IDR_MAINFRAME 128  // the program icon of both programs

// ---------------------------------------------------------------------------
// Dialogs of lexinstall
#define IDD_ABOUTBOX 100             // "About Setup" (dictpick: "About Lexipicker")
#define IDD_INSTRUCTIONS 129         // instructions language, CInstructionsDlg
#define IDD_SETUP_MODE 130           // install / remove / change default, CSetupModeDlg
#define IDD_MESSAGE 133              // CMessageDlg
#define IDD_APPS_DETECTED 134        // CAppsDetectedDlg
#define IDD_SELECT_TOOLS 135         // CSelectToolsDlg
#define IDD_PROGRESS 138             // CProgressDlg
#define IDD_DISK_SPACE 139           // CDiskSpaceDlg
#define IDD_SETUP_SUCCESS 140        // CSetupSuccessDlg
#define IDD_SETUP_END 141            // CSetupEndDlg
#define IDD_ADMIN_FOLDER 144         // CAdminFolderDlg
#define IDD_RECOPY 145               // CRecopyDlg
#define IDD_INSERT_DISK 147          // CInsertDiskDlg
#define IDD_DEFAULT_LANGUAGE 149     // CDefaultLanguageDlg
#define IDD_REMOVE 150               // CRemoveDlg
#define IDD_REMOVED_FILES 151        // CRemovedFilesDlg
#define IDD_APPS_STILL_DETECTED 153  // CAppsStillDetectedDlg
#define IDD_LANGUAGE_CHANGED 154     // CLanguageChangedDlg
#define IDD_WELCOME 155              // CWelcomeDlg

// Dialogs of dictpick (IDD_ABOUTBOX 100 as well)
#define IDD_SELECTOR 102  // CSelectorDlg, "Lexipicker"

// ---------------------------------------------------------------------------
// Controls. A number means something only within its dialog; the names say
// which dialog they belong to.

// IDD_MESSAGE
#define IDC_MESSAGE_ICON 1000
#define IDC_MESSAGE_TEXT 1001

// IDD_WELCOME and IDD_SETUP_MODE
#define IDC_PRODUCT_TEXT 1050  // "Welcome to the %s Setup." / "This program will install %s ..."
#define IDC_CHANGES_TEXT 1062  // "This program also allows you to make changes ..."
#define IDC_NOTICE 1049        // multi-line edit: the notice of the kit's language

// IDD_SETUP_MODE
#define IDC_REMOVE 1040
#define IDC_CHANGE_DEFAULT 1041
#define IDC_INSTALL_LABEL 1051         // "Install %s"
#define IDC_CHANGE_DEFAULT_LABEL 1061  // label beside "Change Default"

// IDD_SELECT_TOOLS
#define IDC_TOOLS_TEXT 1007  // "Select the Proofing Tools you wish to install. ..."
#define IDC_TOOLS_GROUP 1009
#define IDC_SPELLING 1010
#define IDC_THESAURUS 1011
#define IDC_GRAMMAR 1012
#define IDC_HYPHENATION 1013
#define IDC_SPACE_REQUIRED_LABEL 1014
#define IDC_SPACE_DRIVE 1015  // "Space available on %s"
#define IDC_MANUAL_GROUP 1016
#define IDC_SPACE_REQUIRED 1022   // "%d K"
#define IDC_SPACE_AVAILABLE 1023  // "%d K"
#define IDC_MANUAL_SPANISH 1052
#define IDC_MANUAL_PORTUGUESE 1053
#define IDC_MANUAL_FRENCH 1054
#define IDC_MANUAL_ITALIAN 1055
#define IDC_MANUAL_GERMAN 1056
#define IDC_MANUAL_SWEDISH 1057
#define IDC_MANUAL_NORWEGIAN 1058
#define IDC_MANUAL_FINNISH 1059
#define IDC_MANUAL_DANISH 1060
#define IDC_MANUAL_DUTCH 1061
#define IDC_MANUAL_ALL 1062
#define IDC_MANUAL_NONE 1063
#define IDC_MANUAL_FIRST IDC_MANUAL_SPANISH
#define IDC_MANUAL_LAST IDC_MANUAL_NONE

// IDD_INSTRUCTIONS: one radio button per language of the setup texts
#define IDC_INSTRUCTIONS_GROUP 101
#define IDC_INSTRUCTIONS_ENGLISH 124     // 1033
#define IDC_INSTRUCTIONS_DANISH 125      // 1030
#define IDC_INSTRUCTIONS_DUTCH 126       // 1043
#define IDC_INSTRUCTIONS_FINNISH 127     // 1035
#define IDC_INSTRUCTIONS_FRENCH 128      // 1036
#define IDC_INSTRUCTIONS_GERMAN 129      // 1031
#define IDC_INSTRUCTIONS_ITALIAN 130     // 1040
#define IDC_INSTRUCTIONS_NORWEGIAN 131   // 1044
#define IDC_INSTRUCTIONS_BRAZILIAN 132   // 1046
#define IDC_INSTRUCTIONS_PORTUGUESE 133  // 2070
#define IDC_INSTRUCTIONS_SWEDISH 134     // 1053
#define IDC_INSTRUCTIONS_FIRST IDC_INSTRUCTIONS_ENGLISH
#define IDC_INSTRUCTIONS_LAST IDC_INSTRUCTIONS_SWEDISH

// IDD_APPS_DETECTED and IDD_APPS_STILL_DETECTED
#define IDC_APPS_RUNNING_TEXT 1004
#define IDC_APPS_CLOSE_TEXT 1005
#define IDC_APPS_COLUMN1 1019  // IDD_APPS_STILL_DETECTED only
#define IDC_APPS_COLUMN2 1044  // IDD_APPS_STILL_DETECTED only

// IDD_PROGRESS
#define IDC_DESTINATION_LABEL 1016
#define IDC_PROGRESS_BAR 1034  // owner-drawn button
#define IDC_CURRENT_FILE 1036

// IDD_DISK_SPACE
#define IDC_TRY_AGAIN 5
#define IDC_DRIVE_LIST 1019
#define IDC_CHANGE_OPTIONS 1020
#define IDC_DRIVE_HEADING 1021
#define IDC_REQUIRED_HEADING 1022
#define IDC_AVAILABLE_HEADING 1023
#define IDC_NEEDED_HEADING 1024
#define IDC_DISK_SPACE_TEXT 1064

// IDD_INSERT_DISK and IDD_ADMIN_FOLDER
#define IDC_FOLDER_EDIT 1035  // the Drive box / the Install To box
#define IDC_DISK_ICON 1029    // IDD_INSERT_DISK
#define IDC_DISK_NEEDED 1037  // IDD_INSERT_DISK: "Setup needs disk %d."
#define IDC_ADMIN_TEXT 1060   // IDD_ADMIN_FOLDER

// IDD_SETUP_SUCCESS
#define IDC_SUCCESS_TEXT 1027  // "The installation of %s was successful."
#define IDC_SUCCESS_GROUP 1030
#define IDC_FILES_MISSING_TEXT 1038

// IDD_SETUP_END and IDD_LANGUAGE_CHANGED
#define IDC_OPEN_MANUAL_YES 1002
#define IDC_OPEN_MANUAL_NO 1057
#define IDC_OPEN_MANUAL_QUESTION 1058
#define IDC_MANUALS_FOLDER 1059      // "... the manuals that you installed are in the folder %s"
#define IDC_END_RUN_AGAIN 1028       // IDD_SETUP_END
#define IDC_CHANGED_TEXT 1028        // IDD_LANGUAGE_CHANGED: the success text
#define IDC_END_NOT_CHANGED 1029     // IDD_SETUP_END
#define IDC_END_HOW_TO_CHANGE 1030   // IDD_SETUP_END
#define IDC_END_INTERRUPTED 1048     // IDD_SETUP_END
#define IDC_END_NOT_REMOVED 1049     // IDD_SETUP_END: "... before your %s were removed."

// IDD_REMOVE
#define IDC_REMOVE_EXPLANATION 1045  // the one explanation shown
#define IDC_REMOVE_ONE_LEFT 1046     // text source, hidden
#define IDC_REMOVE_NONE_LEFT 1047    // text source, hidden
#define IDC_REMOVE_QUESTION 1054     // "Are you sure you want to remove the %s?"
#define IDC_REMOVE_WORD_NOTE 1063

// IDD_DEFAULT_LANGUAGE and IDD_SELECTOR: one row per application
#define IDC_EXCEL_LABEL 1010
#define IDC_ACCESS_LABEL 1011
#define IDC_OUTLOOK_LABEL 1012
#define IDC_POWERPOINT_LABEL 1013
#define IDC_POWERPOINT_COMBO 1028
#define IDC_OUTLOOK_COMBO 1029
#define IDC_EXCEL_COMBO 1030
#define IDC_ACCESS_COMBO 1031
#define IDC_EXCEL_EDIT 1019  // hidden edit and up-down pairs, without effect
#define IDC_EXCEL_SPIN 1020
#define IDC_ACCESS_EDIT 1021
#define IDC_ACCESS_SPIN 1022
#define IDC_OUTLOOK_EDIT 1023
#define IDC_OUTLOOK_SPIN 1024
#define IDC_POWERPOINT_EDIT 1025
#define IDC_POWERPOINT_SPIN 1026
#define ID_HELP 57670  // IDD_SELECTOR: the hidden Help button (0xE146)

// ---------------------------------------------------------------------------
// Strings
#define IDS_ABOUTBOX 101  // "&About Setup..." / "&About Lexipicker..."
#define IDS_YES 102
#define IDS_NO 103
#define IDS_OK 104
#define IDS_CANCEL 105
#define IDS_CONFIRM_EXIT_INSTALL 108
#define IDS_SETUP_TITLE 109  // "Proofing Tools Setup": caption of messages and the frame
#define IDS_KIT_NOT_FOUND 115
#define IDS_ZEZIVI_NOT_FOUND 116
#define IDS_DISK_FULL 117
#define IDS_NO_ACCESS 118
#define IDS_SIZE_FORMAT 124  // "%d K", 1000 bytes to the K

// Product names, by kit language
#define IDS_PRODUCT_US_ENGLISH 130
#define IDS_PRODUCT_PORTUGUESE 131
#define IDS_PRODUCT_COMPREHENSIVE_SPELLING 132
#define IDS_PRODUCT_SPANISH 133
#define IDS_PRODUCT_GERMAN 134
#define IDS_PRODUCT_THESAURUS 221
#define IDS_PRODUCT_FRENCH 222
#define IDS_PRODUCT_ITALIAN 223
#define IDS_PRODUCT_SWEDISH 224
#define IDS_PRODUCT_DUTCH 225
#define IDS_PRODUCT_DANISH 226
#define IDS_PRODUCT_NORWEGIAN 227
#define IDS_PRODUCT_FINNISH 228
#define IDS_PRODUCT_CZECH 229
#define IDS_PRODUCT_POLISH 230
#define IDS_PRODUCT_RUSSIAN 231
#define IDS_PRODUCT_TURKISH 232
#define IDS_PRODUCT_SLOVENIAN 233
#define IDS_PRODUCT_SLOVAK 234
#define IDS_PRODUCT_BASQUE 235
#define IDS_PRODUCT_CATALAN 243
#define IDS_PRODUCT_GREEK 244
#define IDS_PRODUCT_HUNGARIAN 249
#define IDS_PRODUCT_AUSTRALIAN_ENGLISH 250
#define IDS_PRODUCT_UK_ENGLISH 251

// Exit confirmations
#define IDS_CONFIRM_EXIT_DEFAULT_LANGUAGE 197
#define IDS_CONFIRM_EXIT_REMOVAL 198

// The disk-space dialog's form for an unreachable destination
#define IDS_CANNOT_INSTALL_CAPTION 253
#define IDS_CANNOT_INSTALL_TEXT 254

// A run refused before it changes anything
#define IDS_KIT_ENTRY_REFUSED 260
#define IDS_REGISTRY_UNWRITABLE 261

// Language names, shared by both programs, named by the decimal LCID.
#define IDS_LANGUAGE_FIRST 135
#define IDS_LANGUAGE_1033 135
#define IDS_LANGUAGE_2057 136
#define IDS_LANGUAGE_2058 137
#define IDS_LANGUAGE_2060 138
#define IDS_LANGUAGE_2064 139
#define IDS_LANGUAGE_2067 140
#define IDS_LANGUAGE_3081 141
#define IDS_LANGUAGE_4105 142
#define IDS_LANGUAGE_4106 143
#define IDS_LANGUAGE_4108 144
#define IDS_LANGUAGE_3082 145
#define IDS_LANGUAGE_2070 146
#define IDS_LANGUAGE_1046 147
#define IDS_LANGUAGE_1029 148
#define IDS_LANGUAGE_1036 149
#define IDS_LANGUAGE_3084 150
#define IDS_LANGUAGE_1031 151
#define IDS_LANGUAGE_2055 152
#define IDS_LANGUAGE_3079 153
#define IDS_LANGUAGE_4103 154
#define IDS_LANGUAGE_1040 155
#define IDS_LANGUAGE_1041 156
#define IDS_LANGUAGE_1042 157
#define IDS_LANGUAGE_1043 158
#define IDS_LANGUAGE_19 159
#define IDS_LANGUAGE_1030 160
#define IDS_LANGUAGE_1053 161
#define IDS_LANGUAGE_1034 162
#define IDS_LANGUAGE_1044 163
#define IDS_LANGUAGE_2068 164
#define IDS_LANGUAGE_1035 165
#define IDS_LANGUAGE_1027 166
#define IDS_LANGUAGE_1049 167
#define IDS_LANGUAGE_1051 168
#define IDS_LANGUAGE_1055 169
#define IDS_LANGUAGE_1057 170
#define IDS_LANGUAGE_1060 171
#define IDS_LANGUAGE_1069 172
#define IDS_LANGUAGE_1078 173
#define IDS_LANGUAGE_1086 174
#define IDS_LANGUAGE_1038 175
#define IDS_LANGUAGE_1039 176
#define IDS_LANGUAGE_1045 177
#define IDS_LANGUAGE_1032 178
#define IDS_LANGUAGE_5127 179
#define IDS_LANGUAGE_5129 180
#define IDS_LANGUAGE_5130 181
#define IDS_LANGUAGE_5132 182
#define IDS_LANGUAGE_6153 183
#define IDS_LANGUAGE_6154 184
#define IDS_LANGUAGE_7177 185
#define IDS_LANGUAGE_7178 186
#define IDS_LANGUAGE_8201 187
#define IDS_LANGUAGE_8202 188
#define IDS_LANGUAGE_9225 189
#define IDS_LANGUAGE_9226 190
#define IDS_LANGUAGE_10250 191
#define IDS_LANGUAGE_11274 192
#define IDS_LANGUAGE_12298 193
#define IDS_LANGUAGE_13322 194
#define IDS_LANGUAGE_14346 195
#define IDS_LANGUAGE_15370 196
#define IDS_LANGUAGE_LAST 196

#endif  // LEX_RESOURCES_RESOURCE_IDS_H

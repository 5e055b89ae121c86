// One --set request, APP=LANG, checked against what the chooser offers the
// application, with the same rules as the dialog: only an available
// application, only an installed language, and for PowerPoint and Access
// only a Normal one.
#pragma once

#include <string>

#include "langdefault/language_chooser.h"

// "excel", "powerpoint", "access", "outlook" (any letter case).
bool ParseApplicationName(const std::string& text, ZeziviApp& app);
// The word for the application in requests and in --list.
const char* ApplicationWord(ZeziviApp app);
// "Zivuduvad Excel" and so on, for messages.
const char* ApplicationTitle(ZeziviApp app);

enum class RequestResult {
  kAccepted,   // `choice` is the application's choice LANG names
  kMalformed,  // not APP=LANG, an unknown application, or a LANG that names no language
  kRefused,    // well formed, but the application may not take it now
};

// Reads `request` and finds its language among `chooser`'s choices (after
// Load). LANG is an LCID with an optional variant key name after a
// backslash or a slash (1034, 1033\Legal, 1033/legal; a bare LCID means
// Normal), or a display name as Choices() holds it (exactly, else the one
// name equal to it without regard to letter case). On anything but
// kAccepted, `message` says why in one line.
RequestResult ResolveLanguageRequest(const CLanguageChooser& chooser, const std::string& request, ZeziviApp& app,
                                     LanguageChoice& choice, std::string& message);

// The text that selects `choice` for `app` in a request and is shown by
// --list: the "Speller" form (1033\Legal) for Excel and Outlook, the bare
// LCID for PowerPoint and Access, which store nothing else.
std::string SettingText(ZeziviApp app, int lcid, int variant);

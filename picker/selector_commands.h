// dictpick's command-line forms, --list and --set, on the current machine
// image: the dialog's rules without a window. Texts come from the current
// resource source (English, or a module chosen with --lang) and are
// returned in UTF-8.
#pragma once

#include <string>
#include <vector>

// What --list prints: for Excel, PowerPoint, Access and Outlook, whether it
// is available, its current language, and the languages it may choose
// (none for an unavailable application). `json`: one JSON object.
std::string ListLanguages(bool json);

// --set: every request (APP=LANG) is checked first; when any is malformed
// or refused, nothing is written and each problem is one line of `errors`
// (exit code kExitUsage or kExitRefused). Otherwise the chosen languages
// are written as the dialog's OK writes them: Excel, PowerPoint, Access and
// Outlook in this order, each available application with its current
// setting, requested or not, and read back; a setting that did not reach
// the registry gives kExitWriteFailed. Returns the exit code.
int SetLanguages(const std::vector<std::string>& requests, std::string& errors);

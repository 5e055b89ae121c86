// The table of the active ANSI code page, for the conversions of this folder.
#pragma once

#include "platform/text/code_page_table.h"

namespace platform {

const CodePageTable& ActiveCodePage();

}  // namespace platform

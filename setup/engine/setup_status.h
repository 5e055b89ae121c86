// The install status record moved to the kit, whose install operations carry
// it; this name stays for code written before the move.
#pragma once

#include "setup/kit/setup_status.h"

// Stand-ins for the registration operations of a word key, so that the kit
// links and its walks can be exercised before the tool registration code
// exists. That code replaces this file with the real operations.
#include "setup/kit/setup_word_key.h"

bool CSetupWordKey::Unregister() { return true; }

bool CSetupWordKey::IsRegistered() { return false; }

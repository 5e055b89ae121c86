// The walk over the registration tree that the inventory queries share.
#pragma once

#include "proofreg/proof_tool_list.h"

enum class ToolKinds { kAll, kSpellingOnly };

// Appends the valid registrations of the chosen tool kinds to `list`.
void WalkRegistrationTree(ToolKinds kinds, CProofToolList& list);

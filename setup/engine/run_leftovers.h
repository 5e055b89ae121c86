// What a killed run may have left behind, removed when the next run starts:
// the temporaries its file replacements wrote beside their destinations
// (stray_temporaries.h), in the folders this kit installs into and in the
// folder of the machine image's hives. Only files of the temporaries' own
// name whose writer has gone are removed, so nothing this run does not own
// goes, and another run still writing keeps its files.
#pragma once

struct RunContext;
class CSetupKit;

// The number of leftovers removed.
int RemoveRunLeftovers(RunContext& run, const CSetupKit& kit);

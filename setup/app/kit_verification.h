// lexinstall --verify: whether the image holds what the kit installs (or,
// for a removal, nothing it would remove). The kit's plan comes from a dry
// run (run_report.h), so the check asks exactly what a real run would do;
// this file compares that plan with the image: every file copied is there
// with the bytes the copy (expansion, appended parts) would give, every
// registry value written is there with its data, every key made exists,
// every value naming a file on the image names one that is there, and the
// shortcut exists. After a removal every file and key it would still delete
// is left over.
#pragma once

#include <string>
#include <vector>

#include "setup/app/run_report.h"

// One line per difference; empty when the image matches.
std::vector<std::string> VerifyPlanAgainstImage(const RunReport& plan, bool install);

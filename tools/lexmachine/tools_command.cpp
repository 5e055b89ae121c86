#include "tools/lexmachine/tools_command.h"

namespace lexmachine {

Outcome ListProofingTools() {
  Outcome outcome;
  outcome.exitCode = kExitUsage;
  outcome.error =
      "tools: this lexmachine is built without the installed-tool inventory; "
      "use `lexmachine reg export \"HKLM\\SOFTWARE\\Zivuduvad\\Shared Tools\\Proofing Tools\"` meanwhile";
  return outcome;
}

}  // namespace lexmachine

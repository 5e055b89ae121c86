// The wizard front end's own start: the application object with its windows.
#include "setup/app/lexinstall/wizard_start.h"

#include "setup/app/lexinstall/setup_app.h"

int StartWizard(const std::string& commandLine, int argc, char** argv) {
  CSetupApp app(commandLine);
  return app.Run(argc, argv);
}

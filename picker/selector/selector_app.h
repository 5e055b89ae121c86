// dictpick's application object: shows the Lexipicker dialog once, modally,
// and ends the program when it closes, by OK or by Cancel.
#pragma once

#include "platform/ui/application.h"

class CSelectorApp : public platform::Application {
 public:
  // Runs the dialog; returns false so that the program ends without a
  // message loop of its own.
  bool InitInstance() override;

  // IDOK or IDCANCEL once the dialog has closed; -1 before or when it could
  // not be shown.
  int Response() const { return m_nResponse; }

 private:
  int m_nResponse = -1;
};

#include "picker/selector/selector_app.h"

#include "picker/selector/selector_dlg.h"

bool CSelectorApp::InitInstance() {
  // The window layer's dialogs always have the three-dimensional look the
  // framework's Enable3dControls gives, so there is nothing to switch on.
  CSelectorDlg dlg;
  m_nResponse = dlg.DoModal();
  m_pMainWnd = nullptr;
  return false;
}

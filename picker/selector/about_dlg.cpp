/*
 * Builds the modal box from its dialog resource and centres it when it opens.
 */
#include "picker/selector/about_dlg.h"

#include "resources/resource_ids.h"

CAboutDlg::CAboutDlg(platform::Window* pParentWnd) : platform::Dialog(IDD_ABOUTBOX, pParentWnd) {}

bool CAboutDlg::OnInitDialog() {
  platform::Dialog::OnInitDialog();
  CenterWindow();
  return true;
}

// The controls of one application's row in both chooser dialogs, the
// "Set Default Language" page (149) and dictpick's main dialog (102), which
// number them alike: a label, a sorted drop-down list, and an edit with an
// up-down control at the list's place that stay hidden and do nothing.
#pragma once

#include "langdefault/zezivi_apps.h"
#include "resources/resource_ids.h"

struct ChooserControls {
  int label;
  int combo;
  int edit;
  int spin;
};

constexpr ChooserControls GetChooserControls(ZeziviApp app) {
  switch (app) {
    case ZeziviApp::Excel: return {IDC_EXCEL_LABEL, IDC_EXCEL_COMBO, IDC_EXCEL_EDIT, IDC_EXCEL_SPIN};
    case ZeziviApp::PowerPoint:
      return {IDC_POWERPOINT_LABEL, IDC_POWERPOINT_COMBO, IDC_POWERPOINT_EDIT, IDC_POWERPOINT_SPIN};
    case ZeziviApp::Access: return {IDC_ACCESS_LABEL, IDC_ACCESS_COMBO, IDC_ACCESS_EDIT, IDC_ACCESS_SPIN};
    case ZeziviApp::Outlook: return {IDC_OUTLOOK_LABEL, IDC_OUTLOOK_COMBO, IDC_OUTLOOK_EDIT, IDC_OUTLOOK_SPIN};
  }
  return {0, 0, 0, 0};
}

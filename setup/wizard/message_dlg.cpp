/*
 * Lays out a message box from string resources and a style in the manner of the Windows MB_ flags.
 * The constructor loads the texts without creating a window, InitControls puts them into the
 * controls, and OnInitDialog stacks text and buttons from top to bottom. m_nLayoutY is the running
 * position shared by these steps: the text sets it, PlaceButtons moves it to the buttons' lower
 * edge, and the client height is taken from it at the end. The button pressed comes back through
 * EndDialog.
 */
#include "setup/wizard/message_dlg.h"

#include <algorithm>

#include "platform/ui/icons.h"
#include "platform/ui/window_styles.h"
#include "platform/win_types.h"
#include "resources/resource_ids.h"
#include "setup/wizard/setup_wizard_app.h"

namespace {

std::string LoadText(std::uint32_t id) {
  CSetupWizardApp* app = CSetupWizardApp::Current();
  return app != nullptr ? app->LoadResString(id) : std::string();
}

// Shifts sideways by `dx` but puts the top at an absolute position; the size stays the same.
platform::Rect Moved(const platform::Rect& r, int dx, int top) {
  return platform::Rect{r.left + dx, top, r.right + dx, top + r.Height()};
}

// The horizontal shift that centres the span [left, right) in a client area of `width`.
int CentringOffset(int left, int right, int width) { return (left - right) / 2 + width / 2 - left; }

}  // namespace

std::uint16_t MessageIconId(std::uint32_t nStyle) {
  // Each match replaces the previous one: MB_ICONEXCLAMATION is the question
  // and stop bits together.
  std::uint16_t icon = 0;
  if (nStyle & platform::MB_ICONQUESTION) icon = platform::IDI_QUESTION;
  if (nStyle & platform::MB_ICONHAND) icon = platform::IDI_HAND;
  if (nStyle & platform::MB_ICONASTERISK) icon = platform::IDI_ASTERISK;
  // Compared with the full mask, because a plain bit test would also be true for the question or
  // the stop icon alone.
  if ((nStyle & platform::MB_ICONEXCLAMATION) == platform::MB_ICONEXCLAMATION) icon = platform::IDI_EXCLAMATION;
  return icon;
}

CMessageDlg::CMessageDlg(std::uint32_t nTextId, std::uint32_t nCaptionId, std::uint32_t nStyle,
                         platform::Window* pParentWnd)
    : CSetupDlg(IDD_MESSAGE, pParentWnd),
      m_strCaption(LoadText(nCaptionId)),
      m_strText(LoadText(nTextId)),
      m_nStyle(nStyle) {}

void CMessageDlg::InitControls() {
  // Without a caption text the title is left as it is.
  if (!m_strCaption.empty()) SetWindowText(m_strCaption);
  SetDlgItemText(IDC_MESSAGE_TEXT, m_strText);
  // Only the labels change: "Yes" is still IDOK and "No" IDCANCEL, and callers get these values
  // back.
  if (m_nStyle & platform::MB_YESNO) {
    SetDlgItemText(platform::IDOK, LoadText(IDS_YES));
    SetDlgItemText(platform::IDCANCEL, LoadText(IDS_NO));
  } else if (m_nStyle & platform::MB_OKCANCEL) {
    SetDlgItemText(platform::IDOK, LoadText(IDS_OK));
    SetDlgItemText(platform::IDCANCEL, LoadText(IDS_CANCEL));
  }
}

bool CMessageDlg::OnInitDialog() {
  CSetupDlg::OnInitDialog();
  const int half = m_nHalfCaption;
  const int clientWidth = GetClientRect().Width();

  if (std::uint16_t icon = MessageIconId(m_nStyle)) {
    if (platform::Control* iconControl = GetDlgItem(IDC_MESSAGE_ICON)) {
      iconControl->SetIcon(platform::LoadStandardIcon(icon));
    }
  }

  // With half = 12 and a text 40 high, the text takes 12 to 52 and the buttons start at 64;
  // buttons 23 high end at 87, and the client area becomes 87 + 6 = 93 high.
  m_nLayoutY = half;
  platform::Rect text;
  if (platform::Control* textControl = GetDlgItem(IDC_MESSAGE_TEXT)) {
    text = textControl->GetWindowRect();
    const int height = textControl->MeasureTextHeight(text.Width());
    text = platform::Rect{text.left, m_nLayoutY, text.right, m_nLayoutY + height};
    m_nLayoutY = text.bottom + half;
    // A text lower than half a caption stands centred.
    const int centred = (text.left - text.right) / 2 + clientWidth / 2;
    // Moves the text to the right only. A text from 60 to 260 in a client area of 400 has centred
    // = 200 - 100 = 100 and goes to 100 to 300; one already at or beyond that place stays.
    if (height < half && text.left < centred) {
      text = platform::Rect{centred, text.top, centred + text.Width(), text.bottom};
    }
    textControl->MoveWindow(text);
  }
  // Needs the text's final rectangle, so it runs after the text has been moved.
  PlaceIcon(text);
  PlaceButtons();

  SetClientSize(clientWidth, m_nLayoutY + half / 2);
  CenterWindow();
  return false;
}

void CMessageDlg::PlaceIcon(const platform::Rect& text) {
  platform::Control* iconControl = GetDlgItem(IDC_MESSAGE_ICON);
  if (iconControl == nullptr) return;
  const platform::Rect icon = iconControl->GetWindowRect();
  const int top = text.top + (text.Height() - icon.Height()) / 2;
  // Centres the icon in the space left of the text: with the text at 80 and an icon 32 wide, left
  // is 40 - 16 = 24. An icon taller than the text stands out above and below it by the same
  // amount.
  const int left = (icon.left - icon.right) / 2 + text.left / 2;
  iconControl->MoveWindow(platform::Rect{left, top, left + icon.Width(), top + icon.Height()});
}

void CMessageDlg::PlaceButtons() {
  platform::Control* first = GetDlgItem(platform::IDOK);
  platform::Control* second = GetDlgItem(platform::IDCANCEL);
  if (first == nullptr) return;
  const int clientWidth = GetClientRect().Width();
  const platform::Rect one = first->GetWindowRect();
  platform::Control* defaultButton = first;

  if ((m_nStyle & (platform::MB_OKCANCEL | platform::MB_YESNO)) && second != nullptr) {
    const platform::Rect two = second->GetWindowRect();
    second->ShowWindow(platform::SW_SHOW);
    // The pair is centred as one span, so the gap between the buttons is kept. A span from 50 to
    // 210 in a width of 300 gives -80 + 150 - 50 = 20, so it moves to 70 to 230 with 70 free on
    // each side.
    const int offset = CentringOffset(one.left, two.right, clientWidth);
    const platform::Rect newOne = Moved(one, offset, m_nLayoutY);
    const platform::Rect newTwo = Moved(two, offset, m_nLayoutY);
    first->MoveWindow(newOne);
    second->MoveWindow(newTwo);
    m_nLayoutY = std::max(newOne.bottom, newTwo.bottom);
    if (m_nStyle & platform::MB_DEFBUTTON2) defaultButton = second;
    // Both styles are set, so exactly one button is the default whatever the template says.
    first->SetButtonStyle(defaultButton == first ? platform::BS_DEFPUSHBUTTON : platform::BS_PUSHBUTTON);
    second->SetButtonStyle(defaultButton == second ? platform::BS_DEFPUSHBUTTON : platform::BS_PUSHBUTTON);
  } else {
    if (second != nullptr) {
      second->ShowWindow(platform::SW_HIDE);
      // The hidden button also loses the default style, which belongs to the first button here.
      second->SetButtonStyle(platform::BS_PUSHBUTTON);
    }
    first->SetButtonStyle(platform::BS_DEFPUSHBUTTON);
    const platform::Rect newOne = Moved(one, CentringOffset(one.left, one.right, clientWidth), m_nLayoutY);
    first->MoveWindow(newOne);
    m_nLayoutY = newOne.bottom;
  }
  // Focus goes to the default button; OnInitDialog returns false, which by Windows convention
  // keeps a focus set by the dialog itself.
  defaultButton->SetFocus();
}

void CMessageDlg::OnOK() { EndDialog(platform::IDOK); }
void CMessageDlg::OnCancel() { EndDialog(platform::IDCANCEL); }

/*
 * Runs the setup's background window: its creation, its About item, its painting, and the passing
 * of activation and closing to the wizard's current dialog. Without a dialog that has a live
 * window, activation is ignored and closing destroys the frame. Each paint first settles whether
 * the gradient palette is usable, then fills the background rectangles and draws the title on top.
 */
#include "setup/wizard/setup_frame.h"

#include <QFont>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include "platform/res/module.h"
#include "platform/text/ansi.h"
#include "platform/ui/dialog.h"
#include "platform/ui/icons.h"
#include "platform/ui/window_styles.h"
#include "resources/resource_ids.h"
#include "setup/wizard/about_dlg.h"
#include "setup/wizard/frame_background.h"
#include "setup/wizard/setup_dlg.h"
#include "setup/wizard/setup_wizard_app.h"

namespace {

constexpr const char* kTitle = "Proofing Tools Setup";  // the same in every language
constexpr int kTitlePoints = 40;
constexpr int kTitleTop = 20;
constexpr const char* kFrameClassName = "LexSetupFrame";

// The window class is registered once per process, as RegisterClass would be.
const std::string& RegisterFrameClass() {
  static const std::string name = kFrameClassName;
  return name;
}

// Also works before a wizard application exists, by reading from a default resource source. If the
// text comes back empty, OnCreate adds neither the separator nor the item.
std::string AboutItemText() {
  std::string text;
  if (CSetupWizardApp* app = CSetupWizardApp::Current()) {
    app->LoadResString(text, IDS_ABOUTBOX);
  } else {
    platform::LoadResourceString(platform::ResourceSource(), IDS_ABOUTBOX, text);
  }
  return text;
}

}  // namespace

CSetupFrame::CSetupFrame() {
  // A palette is made only where there is a screen to realize it on.
  if (QGuiApplication::instance() != nullptr && QGuiApplication::primaryScreen() != nullptr) {
    m_pPalette = std::make_unique<CGradientPalette>();
  }
}

CSetupFrame::~CSetupFrame() = default;

// The name must match exactly, including case. The caller owns the new frame, which has no window
// until Create is called.
std::unique_ptr<CSetupFrame> CSetupFrame::CreateObject(std::string_view runtimeClassName) {
  if (runtimeClassName != kRuntimeClassName) return nullptr;
  return std::make_unique<CSetupFrame>();
}

bool CSetupFrame::Create(const char* lpszClassName, std::string_view ansiTitle, std::uint32_t style,
                         const platform::Rect* rect, platform::Window* parent) {
  if (lpszClassName == nullptr) {
    // A name kept from an earlier call is not replaced when no class name is passed.
    if (m_strClassName.empty()) m_strClassName = RegisterFrameClass();
  } else {
    m_strClassName = lpszClassName;
  }
  // WS_CLIPCHILDREN keeps the frame's painting out of the area its child pages cover.
  if (!platform::FrameWindow::Create(ansiTitle, style | platform::WS_CLIPCHILDREN, rect, parent)) return false;
  SetIcon(platform::LoadIconResource(IDR_MAINFRAME));
  if (QWidget* host = GetSafeHwnd()) host->setCursor(Qt::ArrowCursor);
  // The frame paints every pixel itself: nothing erases the background first.
  if (QWidget* client = ClientWidget()) {
    client->setAttribute(Qt::WA_OpaquePaintEvent);
    client->setAttribute(Qt::WA_NoSystemBackground);
  }
  return true;
}

bool CSetupFrame::Create(std::string_view ansiTitle, std::uint32_t style, const platform::Rect* rect,
                         platform::Window* parent) {
  return Create(nullptr, ansiTitle, style, rect, parent);
}

bool CSetupFrame::DestroyWindow() {
  ShowWindow(platform::SW_HIDE);
  UpdateWindow();
  return platform::FrameWindow::DestroyWindow();
}

bool CSetupFrame::OnCreate() {
  if (!platform::FrameWindow::OnCreate()) return false;
  const std::string about = AboutItemText();
  if (!about.empty()) {
    AppendSystemMenuSeparator();
    AppendSystemMenuItem(kAboutCommand, about);
  }
  return true;
}

void CSetupFrame::OnSysCommand(std::uint32_t commandId) {
  // Windows uses the low four bits of a system command itself, so they are masked off: 0x0012
  // still matches 0x0010. The command id must therefore keep those bits zero.
  if ((commandId & 0xFFF0) == kAboutCommand) {
    CAboutDlg about(this);
    about.DoModal();
    return;
  }
  platform::FrameWindow::OnSysCommand(commandId);
}

void CSetupFrame::OnActivate(bool active) {
  CSetupWizardApp* app = CSetupWizardApp::Current();
  CSetupDlg* current = app != nullptr ? app->GetCurrentDialog() : nullptr;
  if (current == nullptr || !current->IsWindow()) return;
  if (active) current->SetFocus();
  // A child page gets no activation of its own, so its caption is made to follow the frame's state
  // in both directions.
  current->SendNcActivate(active);
}

void CSetupFrame::OnClose() {
  CSetupWizardApp* app = CSetupWizardApp::Current();
  CSetupDlg* current = app != nullptr ? app->GetCurrentDialog() : nullptr;
  if (current == nullptr || !current->IsWindow()) {
    DestroyWindow();
    return;
  }
  // A modal box (the confirmation itself) is already asking.
  for (platform::Dialog* dialog : platform::Dialog::LiveDialogs()) {
    if (dialog->IsModal() && dialog->IsWindow()) return;
  }
  // The page may delete itself in this call, so `current` must not be used afterwards.
  current->OnCancel();
}

bool CSetupFrame::SelectPalette(QPainter&) { return true; }

void CSetupFrame::FillWithColor(QPainter& painter, const platform::Rect& rect, const QColor& color,
                                bool usePalette) {
  // Through the palette a colour shows as its nearest entry; without one the
  // plain colour is filled in.
  const QColor shown = usePalette ? m_pPalette->NearestColor(color) : color;
  painter.fillRect(rect.left, rect.top, rect.Width(), rect.Height(), shown);
}

void CSetupFrame::OnPaint(QPainter& painter, const platform::Rect& update) {
  bool usePalette = false;
  if (m_pPalette) {
    usePalette = SelectPalette(painter);
    // Later paints find no palette, skip the selection and use plain colours.
    if (!usePalette) m_pPalette.reset();  // dropped for good
  }
  PaintFrameBackground(GetClientRect(), update, [&](const platform::Rect& rect, const QColor& color) {
    FillWithColor(painter, rect, color, usePalette);
  });
  DrawTitle(painter, kTitle, kTitlePoints, kTitleTop);
}

void CSetupFrame::DrawTitle(QPainter& painter, std::string_view ansiText, int nPointSize, int y) {
  const int dpi = painter.device() != nullptr ? painter.device()->logicalDpiY() : 96;
  QFont font(QStringLiteral("Arial"));
  font.setBold(true);
  font.setItalic(true);
  // A point is 1/72 inch, so 40 points at 96 dpi are 53.3 pixels, which MulDiv rounds to 53.
  font.setPixelSize(platform::MulDiv(nPointSize, dpi, 72));
  painter.save();
  painter.setFont(font);
  painter.setBackgroundMode(Qt::TransparentMode);
  const QString text = QString::fromStdString(platform::Utf8FromAnsi(ansiText));
  const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
  painter.setPen(Qt::black);
  // The empty rectangle only fixes the top left corner, and TextDontClip lets the text run beyond
  // it. The shadow has to be drawn first: with y = 20 it starts at (25, 25), and the white text at
  // (20, 20) then covers part of it.
  painter.drawText(QRect(25, y + 5, 0, 0), flags, text);
  painter.setPen(QColor(255, 255, 255));
  painter.drawText(QRect(20, y, 0, 0), flags, text);
  painter.restore();
}

// The background window of the interactive setup: maximised, painted with
// the blue gradient, the red band and the shadowed title, with "About
// Setup" in its system menu. The wizard's pages are its children; it hands
// activation on to the current page. Destroying it ends the program.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <QColor>

#include "platform/ui/frame_window.h"
#include "setup/wizard/gradient_palette.h"

class QPainter;

class CSetupFrame : public platform::FrameWindow {
 public:
  static constexpr const char* kRuntimeClassName = "CSetupFrame";
  static constexpr std::uint32_t kAboutCommand = 0x0010;

  CSetupFrame();
  ~CSetupFrame() override;

  // Creation by class name, as the framework makes a document's frame: a new
  // frame for "CSetupFrame", null for any other name.
  static std::unique_ptr<CSetupFrame> CreateObject(std::string_view runtimeClassName);

  // Without a class name the frame's own class is registered once (arrow
  // cursor, no background erasing, icon 128) and used; WS_CLIPCHILDREN is
  // always added.
  bool Create(const char* lpszClassName, std::string_view ansiTitle, std::uint32_t style,
              const platform::Rect* rect = nullptr, platform::Window* parent = nullptr);
  bool Create(std::string_view ansiTitle, std::uint32_t style, const platform::Rect* rect = nullptr,
              platform::Window* parent = nullptr) override;
  // Hides and repaints before the window goes.
  bool DestroyWindow() override;

  bool OnCreate() override;
  void OnPaint(QPainter& painter, const platform::Rect& update) override;
  void OnActivate(bool active) override;
  void OnSysCommand(std::uint32_t commandId) override;
  // The close box and Alt+F4 ask what the current page's Exit asks (a page
  // without Exit cannot be left that way); without a page the frame goes.
  void OnClose() override;

  // The title in white over a black shadow offset by (5, 5).
  void DrawTitle(QPainter& painter, std::string_view ansiText, int nPointSize, int y);

  const std::string& ClassName() const { return m_strClassName; }
  bool HasPalette() const { return m_pPalette != nullptr; }

 protected:
  // Selects and realizes the palette for painting; false when that fails.
  virtual bool SelectPalette(QPainter& painter);

 private:
  void FillWithColor(QPainter& painter, const platform::Rect& rect, const QColor& color, bool usePalette);

  std::string m_strClassName;
  std::unique_ptr<CGradientPalette> m_pPalette;
};

/*
 * Turns icon resources and standard icon ids into QIcons, giving a null icon whenever one cannot
 * be made. Resource icons exist only in builds with LEX_UI_HAVE_RESOURCES.
 */
#include "platform/ui/icons.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QStyle>

#ifdef LEX_UI_HAVE_RESOURCES
#include "platform/res/module.h"
#endif

namespace platform {

QIcon LoadIconResource(std::uint16_t id) {
#ifdef LEX_UI_HAVE_RESOURCES
  auto images = FindIcon(ResourceSource(), id);
  if (!images || images->empty()) return QIcon();
  // The images are packed into an .ico file in memory so that Qt's ICO reader can decode them; if
  // that reader is unavailable, loading fails and the result is a null icon.
  std::vector<std::uint8_t> ico = BuildIcoFile(*images);
  QImage image;
  if (!image.loadFromData(ico.data(), static_cast<int>(ico.size()), "ICO")) return QIcon();
  return QIcon(QPixmap::fromImage(image));
#else
  (void)id;
  return QIcon();
#endif
}

QIcon LoadStandardIcon(std::uint16_t idi) {
  // The style belongs to the application object, so there is none to ask before that exists.
  if (QApplication::instance() == nullptr) return QIcon();
  QStyle* style = QApplication::style();
  switch (idi) {
    case IDI_HAND:
      return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case IDI_QUESTION:
      return style->standardIcon(QStyle::SP_MessageBoxQuestion);
    case IDI_EXCLAMATION:
      return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case IDI_ASTERISK:
      return style->standardIcon(QStyle::SP_MessageBoxInformation);
    case IDI_APPLICATION:
      return style->standardIcon(QStyle::SP_DesktopIcon);
    default:
      return QIcon();
  }
}

}  // namespace platform

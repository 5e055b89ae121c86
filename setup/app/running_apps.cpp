/*
 * Finds running applications by the titles of top-level windows and lays their names out in two
 * columns. ScanRunningApps passes each title to RunningAppBit and joins the bits into a mask,
 * which RunningAppColumns turns back into names; kApps serves both directions.
 */
#include "setup/app/running_apps.h"

#include "platform/text/ansi.h"
#include "platform/ui/core/window_scan.h"

namespace {

struct ZeziviApp {
  std::uint32_t bit;
  const char* titleText;  // upper case, as the title is compared
  const char* name;
};

// The order matters twice: the first match wins in RunningAppBit, and the columns fill in this
// order. titleText has to stay in upper case, or it would never match the upper-cased title.
constexpr ZeziviApp kApps[] = {
    {kAppWord, "ZIVUDUVAD WORD", "Zivuduvad Word"},
    {kAppExcel, "ZIVUDUVAD EXCEL", "Zivuduvad Excel"},
    {kAppPowerPoint, "ZIVUDUVAD POWERPOINT", "Zivuduvad PowerPoint"},
    {kAppProject, "ZIVUDUVAD PROJECT", "Zivuduvad Project"},
    {kAppExchange, "ZIVUDUVAD EXCHANGE", "Zivuduvad Exchange"},
    {kAppAccess, "ZIVUDUVAD ACCESS", "Zivuduvad Access"},
    {kAppOutlook, "ZIVUDUVAD OUTLOOK", "Zivuduvad Outlook"},
};

constexpr int kNamesInFirstColumn = 4;
// GetWindowTextA's buffer: 255 characters, so at most 254 of the title.
constexpr int kTitleBuffer = 255;

void AppendName(std::string& column, const char* name) {
  if (!column.empty()) column += '\n';
  column += name;
}

}  // namespace

std::uint32_t RunningAppBit(const std::string& title) {
  const std::string upper = platform::AnsiToUpper(title);
  for (const ZeziviApp& app : kApps) {
    if (upper.find(app.titleText) != std::string::npos) return app.bit;
  }
  return 0;
}

std::uint32_t ScanRunningApps(const char* display) {
  std::uint32_t mask = 0;
  platform::EnumWindows(
      [&mask](const platform::TopLevelWindow& window) {
        std::string title;
        platform::GetWindowTextA(window, title, kTitleBuffer);
        // Several windows of one application set the same bit, so it is counted once.
        mask |= RunningAppBit(title);
        return true;  // every window is looked at
      },
      display);
  return mask;
}

int RunningAppColumns(std::uint32_t mask, std::string& first, std::string& second) {
  first.clear();
  second.clear();
  int count = 0;
  for (const ZeziviApp& app : kApps) {
    // Bits without a table entry are passed over and do not add to the count.
    if ((mask & app.bit) == 0) continue;
    AppendName(count < kNamesInFirstColumn ? first : second, app.name);
    ++count;
  }
  return count;
}

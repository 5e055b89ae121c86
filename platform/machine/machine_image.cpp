/*
 * Finds and checks the folder of a machine image and holds the one image that is current for the
 * process. A mutex guards the image, and an atomic counter lets callers notice a change without
 * taking the lock.
 */
#include "platform/machine/machine_image.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "platform/machine/locale_langid.h"
#include "platform/text/code_page.h"

namespace platform {
namespace {

std::mutex g_currentLock;
// Current() returns a pointer into this object, so what it points at lasts only until the next
// SetCurrent.
std::optional<MachineImage> g_current;
std::atomic<std::uint64_t> g_currentGeneration{0};

}  // namespace

std::optional<MachineImage> MachineImage::Open(const std::string& root, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (root.empty()) {
    error = "no machine image folder given";
    return std::nullopt;
  }
  // An absolute path keeps the image in place if the working directory changes later.
  fs::path path = fs::absolute(root, ec);
  if (ec || !fs::is_directory(path, ec)) {
    error = "machine image folder " + root + " does not exist";
    return std::nullopt;
  }
  if (!fs::is_directory(path / "dosdevices", ec) || !fs::is_regular_file(path / "system.reg", ec)) {
    error = "folder " + root + " is not a machine image (it needs dosdevices/ and system.reg)";
    return std::nullopt;
  }
  // Normalising keeps a final slash: "/m/x/../" becomes "/m/", which the loop cuts to "/m". A lone
  // "/" stays.
  std::string text = path.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return MachineImage(text);
}

std::string MachineImage::ChooseRoot(const std::optional<std::string>& machineOption) {
  // An empty option or variable counts as not given. Without HOME the result is "./.wine".
  if (machineOption && !machineOption->empty()) return *machineOption;
  if (const char* prefix = std::getenv("WINEPREFIX"); prefix && *prefix) return prefix;
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.wine";
}

const MachineImage* MachineImage::Current() {
  std::lock_guard lock(g_currentLock);
  return g_current ? &*g_current : nullptr;
}

void MachineImage::SetCurrent(std::optional<MachineImage> image) {
  // The machine's text is in the code page of its locale, the locale that
  // gives GetSystemDefaultLangID (as Wine chooses its ANSI code page); a
  // code page the host cannot convert leaves the default.
  const std::uint32_t codePage =
      image ? AnsiCodePageForLangId(GetSystemDefaultLangID()) : kDefaultAnsiCodePage;
  if (!SetAnsiCodePage(codePage)) SetAnsiCodePage(kDefaultAnsiCodePage);
  std::lock_guard lock(g_currentLock);
  g_current = std::move(image);
  // Raised after the image is replaced and still under the lock, so a caller that sees the new
  // number gets the new image from Current().
  g_currentGeneration.fetch_add(1, std::memory_order_release);
}

std::uint64_t MachineImage::CurrentGeneration() { return g_currentGeneration.load(std::memory_order_acquire); }

}  // namespace platform

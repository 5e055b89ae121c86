// Expands arbitrary destination patterns against arbitrary source and
// administrative folders. Expansion must end, and must grow a pattern by no
// more than one folder per macro, whatever the folders themselves contain.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_input.h"
#include "setup/engine/engine_services.h"
#include "setup/engine/install_locations.h"
#include "setup/engine/run_context.h"
#include "setup/kit/setup_file.h"

namespace {

// Input: pattern, source folder and administrative folder, separated by
// newlines; missing parts are empty.
using fuzz_input::TakeLine;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static RunContext app;
  static const EngineServices services(app);
  std::string text(reinterpret_cast<const char*>(data), size);
  const std::string pattern = TakeLine(text);
  app.m_strSourceDir = TakeLine(text);
  app.m_strAdminDir = TakeLine(text);
  app.m_bSharedCopy = !text.empty() && (text[0] & 1) != 0;
  app.m_bAdminMode = !text.empty() && (text[0] & 2) != 0;

  std::string folders[4];
  GetSourceDir(app, folders[0]);
  GetToolDir(app, folders[1]);
  GetWordDir(app, folders[2]);
  GetTemplateDir(app, folders[3]);
  std::size_t longest = 0;
  for (const std::string& folder : folders) {
    if (folder.empty() || folder.back() != '\\') std::abort();
    if (folder.size() > longest) longest = folder.size();
  }

  CSetupFile entry("NAME.LEX", pattern, 0, 0, 1);
  entry.SetEntryServices(&services);
  std::string dest;
  entry.GetDestPath(dest);
  std::size_t macros = 0;
  for (char c : pattern) macros += c == '%';
  if (dest.size() > pattern.size() + entry.GetName().size() + macros * longest) std::abort();
  if (macros == 0 && dest != pattern) std::abort();
  return 0;
}

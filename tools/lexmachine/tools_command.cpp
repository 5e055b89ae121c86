#include "tools/lexmachine/tools_command.h"

#include <algorithm>
#include <array>

#include "langdefault/catalog/language_names.h"
#include "langdefault/catalog/tool_names.h"
#include "langdefault/catalog/variant_names.h"
#include "platform/files/file_status.h"
#include "platform/registry/registry.h"
#include "platform/res/module.h"
#include "platform/text/ansi.h"
#include "proofreg/proof_tool_inventory.h"
#include "resources/embedded_resources.h"

namespace lexmachine {

namespace {

constexpr std::size_t kColumns = 7;
using Row = std::array<std::string, kColumns>;

bool IsFile(const std::string& windowsPath) {
  platform::FileStatus status;
  return platform::GetFileStatus(windowsPath, status) && !status.isDirectory;
}

std::string FilesState(const CProofTool& tool) {
  const bool engine = IsFile(tool.m_strEngine);
  const bool dictionary = IsFile(tool.m_strDictionary);
  if (engine && dictionary) return "present";
  if (engine) return "dictionary missing";
  if (dictionary) return "engine missing";
  return "both missing";
}

// The language name without the variant's suffix: the variant has a column.
Row RowOf(const CProofTool& tool) {
  std::string language;
  GetLanguageName(tool.m_nLanguage, kVariantNormal, language);
  return {GetToolKeyName(tool.m_nTool),
          platform::Utf8FromAnsi(language),
          std::to_string(tool.m_nLanguage),
          GetVariantKeyName(tool.m_nVariant),
          platform::Utf8FromAnsi(tool.m_strEngine),
          platform::Utf8FromAnsi(tool.m_strDictionary),
          FilesState(tool)};
}

// Characters, not bytes: names such as "Norwegian (Bokmål)" in a module's
// language stay aligned.
std::size_t DisplayWidth(const std::string& utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::string FormatRows(const std::vector<Row>& rows) {
  std::array<std::size_t, kColumns> widths{};
  for (const Row& row : rows) {
    for (std::size_t i = 0; i < kColumns; ++i) widths[i] = std::max(widths[i], DisplayWidth(row[i]));
  }
  std::string text;
  for (const Row& row : rows) {
    std::string line;
    for (std::size_t i = 0; i < kColumns; ++i) {
      line += row[i];
      if (i + 1 < kColumns) line.append(widths[i] - DisplayWidth(row[i]) + 2, ' ');
    }
    text += line + "\n";
  }
  return text;
}

// The language names are lexinstall's string resources.
void UseProgramLanguageNames() {
  const auto resources = resources::LexinstallResourceData();
  platform::SetProgramResources(resources.data(), resources.size());
}

}  // namespace

std::string FormatProofToolTable(const CProofToolList& tools) {
  if (tools.IsEmpty()) return "no proofing tools are registered\n";
  std::vector<Row> rows{{"TOOL", "LANGUAGE", "LCID", "VARIANT", "ENGINE", "DICTIONARY", "FILES"}};
  for (const CProofTool& tool : tools) rows.push_back(RowOf(tool));
  return FormatRows(rows);
}

Outcome ListProofingTools() {
  UseProgramLanguageNames();
  const std::string errorBefore = platform::RegistryLastError();
  CProofToolList tools;
  EnumProofTools(tools);
  Outcome outcome;
  outcome.output = FormatProofToolTable(tools);
  // A damaged hive reads what is good in it: the table is shown, but it may
  // lack registrations, so the run reports the damage.
  const std::string reason = platform::RegistryLastError();
  if (reason != errorBefore) {
    outcome.exitCode = kExitSystemError;
    outcome.error = "the listing may be incomplete: " + platform::Utf8FromAnsi(reason);
  }
  return outcome;
}

}  // namespace lexmachine

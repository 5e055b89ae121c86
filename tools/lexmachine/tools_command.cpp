/*
 * Lists the registered proofing tools as an aligned table or as JSON. Both forms build on the same
 * row of UTF-8 strings made per tool. The table is first laid out in full and falls back to a
 * narrow layout when its longest line exceeds the width. ListProofingTools must install the
 * program resources before rows are built, because the language names come from them, and it
 * compares the registry's last error before and after to detect damage.
 */
#include "tools/lexmachine/tools_command.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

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

// The columns are tool, language, LCID, variant, engine, dictionary and files, in that order. The
// narrow table and the JSON pick them by number, so a change of order must be made there too.
constexpr std::size_t kColumns = 7;
using Row = std::array<std::string, kColumns>;

bool IsFile(const std::string& windowsPath) {
  platform::FileStatus status;
  // A folder at that path counts as missing.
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
    // In UTF-8 the bytes after a character's first have the form 10xxxxxx and are skipped. The two
    // bytes of "å", C3 A5, therefore count as one.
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
      // Two spaces separate the columns. The last one is not padded, so lines do not end in
      // blanks.
      if (i + 1 < kColumns) line.append(widths[i] - DisplayWidth(row[i]) + 2, ' ');
    }
    text += line + "\n";
  }
  return text;
}

// Counts lines that end in a newline, as those from FormatRows do; text after the last newline
// would be ignored.
std::size_t LongestLine(const std::string& text) {
  std::size_t longest = 0;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    longest = std::max(longest, DisplayWidth(text.substr(start, end - start)));
  }
  return longest;
}

// The tail of `path` that fits `width` characters, marked as cut; the end
// of a path (folder and file name) tells it apart, its start seldom does.
std::string FitFromLeft(const std::string& path, std::size_t width) {
  // With a width of 3 or less nothing would fit beside the dots, so the path is returned uncut.
  // That includes the 0 passed when the labels use up the line.
  if (DisplayWidth(path) <= width || width <= 3) return path;
  std::size_t start = path.size();
  std::size_t kept = 0;
  // Counts a character when its first byte is reached, so the cut never falls inside one.
  // C:\a\bcdef has 10 characters; at width 8 the last five are kept and the result is "...bcdef".
  while (start > 0 && kept < width - 3) {
    --start;
    if ((static_cast<unsigned char>(path[start]) & 0xC0) != 0x80) ++kept;
  }
  return "..." + path.substr(start);
}

// The table without its two path columns; each tool's engine and dictionary
// follow its row, indented.
std::string FormatNarrow(const std::vector<Row>& rows, std::size_t width) {
  std::vector<Row> shortRows;
  // The files column moves up to index 4. The two empty strings just fill the array, and the loops
  // below stop at five columns.
  for (const Row& row : rows) shortRows.push_back({row[0], row[1], row[2], row[3], row[6], "", ""});
  std::array<std::size_t, kColumns> widths{};
  for (const Row& row : shortRows) {
    for (std::size_t i = 0; i < 5; ++i) widths[i] = std::max(widths[i], DisplayWidth(row[i]));
  }
  const std::string engineLabel = "  engine      ";
  const std::string dictionaryLabel = "  dictionary  ";
  std::string text;
  for (std::size_t r = 0; r < shortRows.size(); ++r) {
    std::string line;
    for (std::size_t i = 0; i < 5; ++i) {
      line += shortRows[r][i];
      if (i + 1 < 5) line.append(widths[i] - DisplayWidth(shortRows[r][i]) + 2, ' ');
    }
    text += line + "\n";
    // Row 0 is the header, which has no paths to print.
    if (r == 0) continue;
    // Both labels are 14 characters long, so one figure serves both lines: a width of 80 leaves
    // 66. The comparison comes first because the unsigned subtraction would wrap around for a
    // smaller width.
    const std::size_t room = width > engineLabel.size() ? width - engineLabel.size() : 0;
    text += engineLabel + FitFromLeft(rows[r][4], room) + "\n";
    text += dictionaryLabel + FitFromLeft(rows[r][5], room) + "\n";
  }
  return text;
}

// The language names are lexinstall's string resources.
void UseProgramLanguageNames() {
  const auto resources = resources::LexinstallResourceData();
  platform::SetProgramResources(resources.data(), resources.size());
}

}  // namespace

std::string FormatProofToolTable(const CProofToolList& tools, std::size_t width) {
  if (tools.IsEmpty()) return "no proofing tools are registered\n";
  // The header goes in as the first row so that it takes part in the column widths; FormatNarrow
  // also relies on finding it there.
  std::vector<Row> rows{{"TOOL", "LANGUAGE", "LCID", "VARIANT", "ENGINE", "DICTIONARY", "FILES"}};
  for (const CProofTool& tool : tools) rows.push_back(RowOf(tool));
  const std::string wide = FormatRows(rows);
  // The lines are measured after padding, so a single long path can push the whole table into the
  // narrow form.
  if (width == 0 || LongestLine(wide) <= width) return wide;
  return FormatNarrow(rows, width);
}

std::string FormatProofToolJson(const CProofToolList& tools) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const CProofTool& tool : tools) {
    const Row row = RowOf(tool);
    // Texts come from the converted row, since dump throws on strings that are not valid UTF-8.
    // The LCID is taken from the tool so that it stays a number, and the two file checks become
    // separate booleans in place of the row's summary text.
    list.push_back({{"tool", row[0]},
                    {"language", row[1]},
                    {"lcid", tool.m_nLanguage},
                    {"variant", row[3]},
                    {"engine", row[4]},
                    {"dictionary", row[5]},
                    {"engineExists", IsFile(tool.m_strEngine)},
                    {"dictionaryExists", IsFile(tool.m_strDictionary)}});
  }
  return list.dump(2) + "\n";
}

Outcome ListProofingTools(const ToolsListing& listing) {
  UseProgramLanguageNames();
  // Remembered so that a message left by earlier registry work is not blamed on this listing.
  const std::string errorBefore = platform::RegistryLastError();
  CProofToolList tools;
  EnumProofTools(tools);
  Outcome outcome;
  outcome.output = listing.json ? FormatProofToolJson(tools) : FormatProofToolTable(tools, listing.width);
  // A damaged hive reads what is good in it: the table is shown, but it may
  // lack registrations, so the run reports the damage.
  const std::string reason = platform::RegistryLastError();
  if (reason != errorBefore) {
    // The output set above is kept, so the caller gets the listing together with the error and a
    // failing exit code.
    outcome.exitCode = kExitSystemError;
    outcome.error = "the listing may be incomplete: " + platform::Utf8FromAnsi(reason);
  }
  return outcome;
}

}  // namespace lexmachine

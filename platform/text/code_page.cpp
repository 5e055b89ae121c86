#include "platform/text/code_page.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

#include "platform/text/active_code_page.h"

namespace platform {
namespace {

constexpr std::uint16_t PrimaryLanguage(std::uint16_t langId) { return langId & 0x3FF; }
constexpr std::uint16_t SubLanguage(std::uint16_t langId) { return langId >> 10; }

struct LanguageCodePage {
  std::uint16_t primaryLanguage;
  std::uint32_t codePage;
};

constexpr LanguageCodePage kLanguages[] = {
    {0x01, 1256},  // Arabic
    {0x02, 1251},  // Bulgarian
    {0x05, 1250},  // Czech
    {0x08, 1253},  // Greek
    {0x0d, 1255},  // Hebrew
    {0x0e, 1250},  // Hungarian
    {0x11, 932},   // Japanese
    {0x12, 949},   // Korean
    {0x15, 1250},  // Polish
    {0x18, 1250},  // Romanian
    {0x19, 1251},  // Russian
    {0x1b, 1250},  // Slovak
    {0x1c, 1250},  // Albanian
    {0x1e, 874},   // Thai
    {0x1f, 1254},  // Turkish
    {0x20, 1256},  // Urdu
    {0x22, 1251},  // Ukrainian
    {0x23, 1251},  // Belarusian
    {0x24, 1250},  // Slovenian
    {0x25, 1257},  // Estonian
    {0x26, 1257},  // Latvian
    {0x27, 1257},  // Lithuanian
    {0x29, 1256},  // Farsi
    {0x2f, 1251},  // Macedonian
    {0x3f, 1251},  // Kazakh
    {0x40, 1251},  // Kyrgyz
    {0x44, 1251},  // Tatar
    {0x50, 1251},  // Mongolian
};

// Languages written in Latin or Cyrillic letters by territory: Serbian,
// Croatian and Bosnian share one primary language, Azeri and Uzbek have a
// Latin and a Cyrillic form.
std::uint32_t ScriptCodePage(std::uint16_t langId) {
  const std::uint16_t sub = SubLanguage(langId);
  switch (PrimaryLanguage(langId)) {
    case 0x1a:
      return sub == 3 || sub == 7 || sub == 8 || sub == 10 || sub == 12 ? 1251 : 1250;
    case 0x2c:
    case 0x43:
      return sub == 2 ? 1251 : 1254;
    case 0x04:  // Chinese: the PRC and Singapore write simplified characters
      return sub == 2 || sub == 4 ? 936 : 950;
    default:
      return 0;
  }
}

std::mutex g_tablesLock;

// Tables stay for the life of the process: a conversion on another thread
// may still read the previous code page's table while the active one changes.
std::map<std::uint32_t, std::unique_ptr<CodePageTable>>& Tables() {
  static auto* tables = new std::map<std::uint32_t, std::unique_ptr<CodePageTable>>();
  return *tables;
}

const CodePageTable* TableOf(std::uint32_t codePage) {
  std::lock_guard hold(g_tablesLock);
  auto& tables = Tables();
  const auto known = tables.find(codePage);
  if (known != tables.end()) return known->second.get();
  std::unique_ptr<CodePageTable> built =
      codePage == 1252 ? CodePageTable::Windows1252() : CodePageTable::Build(codePage);
  if (!built && codePage == kDefaultAnsiCodePage) built = CodePageTable::Latin1(codePage);
  if (!built) return nullptr;
  return (tables[codePage] = std::move(built)).get();
}

std::atomic<const CodePageTable*> g_active{nullptr};

}  // namespace

const CodePageTable& ActiveCodePage() {
  const CodePageTable* active = g_active.load(std::memory_order_acquire);
  if (active != nullptr) return *active;
  static const CodePageTable* const standard = TableOf(kDefaultAnsiCodePage);
  const CodePageTable* expected = nullptr;
  g_active.compare_exchange_strong(expected, standard, std::memory_order_acq_rel);
  return *g_active.load(std::memory_order_acquire);
}

std::uint32_t AnsiCodePageForLangId(std::uint16_t langId) {
  if (const std::uint32_t byScript = ScriptCodePage(langId)) return byScript;
  for (const LanguageCodePage& entry : kLanguages) {
    if (entry.primaryLanguage == PrimaryLanguage(langId)) return entry.codePage;
  }
  return kDefaultAnsiCodePage;
}

bool SetAnsiCodePage(std::uint32_t codePage) {
  const CodePageTable* table = TableOf(codePage);
  if (table == nullptr) return false;
  g_active.store(table, std::memory_order_release);
  return true;
}

std::uint32_t GetACP() { return ActiveCodePage().Number(); }

bool IsDBCSLeadByte(char byte) { return ActiveCodePage().IsLeadByte(static_cast<unsigned char>(byte)); }

}  // namespace platform

// dictpick's command line: the input is split into arguments at zero bytes.
// Parsing must accept or reject without crashing, and a rejection must say
// why. Every --set it accepts is then resolved against the languages of a
// fixed image: an accepted request must name an available application and
// one of the choices it offers, Normal only for PowerPoint and Access; any
// other result must say why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "langdefault/language_test_image.h"
#include "picker/language_request.h"
#include "picker/selector_arguments.h"

namespace {

const CLanguageChooser& Chooser() {
  static const platform::testing::TestImage image(langtest::Join(
      {langtest::Clients({"C:\\Zezivi\\Office\\EXCEL.EXE", "C:\\Zezivi\\Office\\MSACCESS.EXE"}),
       langtest::Speller(1033, "NORMAL"), langtest::Speller(1031, "LEGAL"), langtest::Speller(1031, "NORMAL"),
       langtest::Speller(1061, "CONCISE"),
       langtest::HiveKey("Software\\Zivuduvad\\Zezivi\\8.0\\Access\\Speller").Dword("Language ID", 1033)}),
      langtest::HiveKey("Software\\Zivuduvad\\Zezivi\\8.0\\Excel\\Spell Checker").String("Speller", "1031\\Legal"));
  static const CLanguageChooser* chooser = [] {
    langtest::UseEnglishNames();
    auto* loaded = new CLanguageChooser;
    loaded->Load();
    return loaded;
  }();
  return *chooser;
}

bool Offered(const CLanguageChooser& chooser, ZeziviApp app, const LanguageChoice& choice) {
  for (const LanguageChoice& offered : chooser.ChoiceDetails(app)) {
    if (offered.name == choice.name && offered.lcid == choice.lcid && offered.variant == choice.variant) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> args = fuzz_input::ArgumentsOf(data, size);
  SelectorArguments arguments;
  std::string error;
  if (!ParseSelectorArguments(args, arguments, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  const CLanguageChooser& chooser = Chooser();
  for (const std::string& request : arguments.sets) {
    ZeziviApp app = ZeziviApp::Excel;
    LanguageChoice choice;
    std::string message;
    const RequestResult result = ResolveLanguageRequest(chooser, request, app, choice, message);
    if (result != RequestResult::kAccepted) {
      if (message.empty()) std::abort();
      continue;
    }
    if (!chooser.IsAvailable(app) || !Offered(chooser, app, choice)) std::abort();
    if ((app == ZeziviApp::Access || app == ZeziviApp::PowerPoint) && choice.variant != 0) std::abort();
  }
  return 0;
}

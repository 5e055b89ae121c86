// For the wizard's tests on a real machine image: a fresh image made as
// lexmachine makes one (Zezivi 97 installed, its four applications listed as
// spelling clients, each application's stored default language given), a
// one-language kit built into a medium and installed unattended into the
// test application's state, and spelling tools of other vendors registered
// beside it. The image is current while the test runs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/host_path_map.h"
#include "langdefault/zezivi_apps.h"
#include "platform/registry/registry.h"
#include "setup/app/resource_language.h"
#include "setup/app/setup_app_core.h"
#include "setup/engine/install_locations.h"
#include "setup/wizard/wizard_test_support.h"
#include "tools/lexkit/kit_build.h"
#include "tools/lexmachine/scratch_image.h"

namespace wizard_test {

// A kit of one language: a Spelling package registering the variants named
// (key names: "Normal", "Legal", ...), a Thesaurus, the selector "LexTool"
// and, when given, a manual package with its document.
struct OneLanguageKit {
  int lcid = 1034;
  std::vector<std::string> variants = {"Normal"};
  std::string manualPackage;   // "OtherDanish"
  std::string manualDocument;  // "danish.doc"
};

inline OneLanguageKit SpellingKit(int lcid, std::vector<std::string> variants) {
  OneLanguageKit kit;
  kit.lcid = lcid;
  kit.variants = std::move(variants);
  return kit;
}

class ImageWizardTest : public WizardTest {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    MakeImage(1033);
  }
  void TearDown() override {
    WizardTest::TearDown();
    image_.reset();
  }

  // A fresh image whose applications store `storedLanguage` (Normal).
  void MakeImage(std::uint32_t storedLanguage) {
    image_.reset();
    lexmachine::MachineInitOptions options;
    options.zezivi = true;
    options.zeziviLanguage = storedLanguage;
    image_ = std::make_unique<lexmachine::ScratchImage>(options);
    ASSERT_EQ(image_->InitOutcome().exitCode, 0) << image_->InitOutcome().error;
  }

  // Builds `kit` into a medium and installs it unattended; the test
  // application then holds the kit, as after the start of an interactive run.
  void InstallKit(const OneLanguageKit& kit) {
    const std::filesystem::path folder = image_->MakeFolder("kit");
    std::ofstream(folder / "engine.dll") << "engine";
    std::ofstream(folder / "dictionary.lex") << "dictionary";
    std::ofstream(folder / "thesaurus.lex") << "thesaurus";
    std::ofstream(folder / "lexipicker.exe") << "selector";
    std::ofstream(folder / "manual.doc") << "manual";
    const std::string number = std::to_string(kit.lcid);
    std::ostringstream keys;
    for (std::size_t i = 0; i < kit.variants.size(); ++i) {
      keys << (i ? "," : "") << R"({"key": "HKEY_LOCAL_MACHINE\\Spelling\\)" << number << R"(\\)" << kit.variants[i]
           << R"(", "engine": "SP)" << number << R"(.DLL", "dictionary": "SP)" << number << R"(.LEX"})";
    }
    std::ostringstream manifest;
    manifest << R"({"name": "Test", "value": 0, "disks": ["Proofing Tools Disk 1"], "packages": [)"
             << R"({"name": "Spelling", "files": [)"
             << R"({"name": "SP)" << number << R"(.DLL", "destination": "%TOOLDIR%", "source": "engine.dll"},)"
             << R"({"name": "SP)" << number << R"(.LEX", "destination": "%TOOLDIR%", "source": "dictionary.lex"}],)"
             << R"("wordKeys": [)" << keys.str() << "]},"
             << R"({"name": "Thesaurus", "files": [)"
             << R"({"name": "TH)" << number << R"(.LEX", "destination": "%TOOLDIR%", "source": "thesaurus.lex"}],)"
             << R"("wordKeys": [{"key": "HKEY_LOCAL_MACHINE\\Thesaurus\\)" << number
             << R"(\\Normal", "engine": "TH)" << number << R"(.LEX", "dictionary": "TH)" << number << R"(.LEX"}]},)";
    if (!kit.manualPackage.empty()) {
      manifest << R"({"name": ")" << kit.manualPackage << R"(", "files": [{"name": ")" << kit.manualDocument
               << R"(", "destination": "%WORDDIR%", "source": "manual.doc"}]},)";
    }
    manifest << R"({"name": "LexTool", "files": [)"
             << R"({"name": "LEXIPICKER.EXE", "destination": "%WORDDIR%", "source": "lexipicker.exe"}]}]})";
    std::ofstream(folder / "kit.json") << manifest.str();

    lexkit::KitPlan plan;
    std::string error;
    const std::filesystem::path medium = image_->Folder() / "medium";
    ASSERT_EQ(lexkit::BuildKitMedium(folder / "kit.json", medium, lexkit::PlanOptions(), plan, error),
              lexkit::BuildResult::kBuilt)
        << error;

    TestApp& app = App();
    std::uint32_t resourceLanguage = 0;
    CResourceLanguage resources(app.m_strModuleDir, resourceLanguage);
    CSetupAppCore core(app, resources);
    core.BeginStartUp("WEXO \"" + medium.string() + "\" \"C:\\Setup\\SETUP.EXE\" /s");
    ASSERT_EQ(core.RunUnattended(true), kUnattendedDone);
    platform::SetResourceSource(platform::ProgramModule());
    app.m_strProductName = "Spanish Proofing Tools";
    ASSERT_TRUE(Exists(WordDir() + "LEXIPICKER.EXE"));
  }

  // A spelling tool another vendor's setup registered.
  static void RegisterOtherSpeller(int lcid, const char* variant) {
    const std::string key = "SOFTWARE\\Zivuduvad\\Shared Tools\\Proofing Tools\\Spelling\\" + std::to_string(lcid) +
                            "\\" + variant;
    platform::HKEY opened = nullptr;
    std::uint32_t disposition = 0;
    ASSERT_EQ(platform::RegCreateKeyExA(platform::HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0,
                                        platform::KEY_WRITE, nullptr, &opened, &disposition),
              platform::ERROR_SUCCESS);
    for (const char* name : {"Engine", "Dictionary"}) {
      const std::string path = "C:\\Other\\" + std::string(name) + std::to_string(lcid);
      platform::RegSetValueExA(opened, name, 0, platform::REG_SZ, reinterpret_cast<const std::uint8_t*>(path.c_str()),
                               static_cast<std::uint32_t>(path.size() + 1));
    }
    platform::RegCloseKey(opened);
  }

  // The four applications' stored defaults as one line, in write order:
  // "Excel=1033\\Normal PowerPoint=1033 Access=1033 Outlook=1033\\Legal".
  static std::string StoredDefaults() {
    std::string line;
    const std::pair<ZeziviApp, const char*> apps[] = {{ZeziviApp::Excel, "Excel"},
                                                       {ZeziviApp::PowerPoint, "PowerPoint"},
                                                       {ZeziviApp::Access, "Access"},
                                                       {ZeziviApp::Outlook, "Outlook"}};
    for (const auto& [app, name] : apps) {
      const ZeziviAppSettings& settings = GetAppSettings(app);
      std::string value = "<missing>";
      platform::HKEY key = nullptr;
      if (platform::RegOpenKeyExA(settings.hive, settings.key, 0, platform::KEY_READ, &key) ==
          platform::ERROR_SUCCESS) {
        std::uint8_t data[256] = {};
        std::uint32_t size = sizeof data - 1;
        if (platform::RegQueryValueExA(key, settings.valueName, nullptr, nullptr, data, &size) ==
            platform::ERROR_SUCCESS) {
          std::uint32_t number = data[0] | data[1] << 8 | data[2] << 16 | static_cast<std::uint32_t>(data[3]) << 24;
          value = settings.storesVariant ? std::string(reinterpret_cast<const char*>(data)) : std::to_string(number);
        }
        platform::RegCloseKey(key);
      }
      line += std::string(line.empty() ? "" : " ") + name + "=" + value;
    }
    return line;
  }

  std::string WordDir() {
    std::string folder;
    GetWordDir(App().m_run, folder);
    return folder;
  }
  std::string ToolDir() {
    std::string folder;
    GetToolDir(App().m_run, folder);
    return folder;
  }
  static bool Exists(const std::string& windowsPath) {
    platform::HostPath mapped;
    return platform::MapWindowsPath(windowsPath, mapped) == platform::ERROR_SUCCESS && mapped.exists;
  }
  // Puts a file on the image at a Windows path whose folder exists.
  static void PutFile(const std::string& windowsPath, const std::string& contents) {
    platform::HostPath mapped;
    ASSERT_EQ(platform::MapWindowsPath(windowsPath, mapped), platform::ERROR_SUCCESS);
    std::ofstream(mapped.host) << contents;
  }

  std::unique_ptr<lexmachine::ScratchImage> image_;
};

}  // namespace wizard_test

/*
 * Maps each application to the registry location and format of its default language. The table is
 * indexed by the enum value, so its rows must stay in ZeziviApp order: Excel, PowerPoint, Access,
 * Outlook.
 */
#include "langdefault/zezivi_apps.h"

const ZeziviAppSettings& GetAppSettings(ZeziviApp app) {
  // Built on first use: the hive handles are constants of another file.
  static const ZeziviAppSettings kSettings[] = {
      {"EXCEL.EXE", platform::HKEY_CURRENT_USER, "Software\\Zivuduvad\\Zezivi\\8.0\\Excel\\Spell Checker",
       "Software\\Zivuduvad\\Zezivi\\8.0\\New User Settings\\Excel\\Spell Checker", "Speller", true},
      {"POWERPNT.EXE", platform::HKEY_CURRENT_USER, "Software\\Zivuduvad\\Zezivi\\8.0\\PowerPoint\\Options",
       "Software\\Zivuduvad\\Zezivi\\8.0\\New User Settings\\PowerPoint\\Options", "Language ID", false},
      {"MSACCESS.EXE", platform::HKEY_LOCAL_MACHINE, "Software\\Zivuduvad\\Zezivi\\8.0\\Access\\Speller",
       nullptr, "Language ID", false},
      {"OUTLOOK.EXE", platform::HKEY_CURRENT_USER,
       "Software\\Zivuduvad\\Zezivi\\8.0\\Outlook\\Options\\Spelling",
       "Software\\Zivuduvad\\Zezivi\\8.0\\New User Settings\\Outlook\\Options\\Spelling", "Speller", true},
  };
  // Returns a reference into the static table, so callers may keep it for the program's life.
  return kSettings[static_cast<int>(app)];
}

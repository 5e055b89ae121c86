// The four Zezivi 97 applications that keep a default proofing language of
// their own, and where each keeps it. Zivuduvad Word is not among them: it
// has its own language controls.
#pragma once

#include <array>

#include "platform/registry/registry.h"

enum class ZeziviApp { Excel, PowerPoint, Access, Outlook };

struct ZeziviAppSettings {
  const char* clientName;  // the value name Zezivi lists among its spelling clients
  platform::HKEY hive;     // of the key that is read first and written
  const char* key;
  const char* newUserKey;  // below HKEY_LOCAL_MACHINE, read second; nullptr for Access
  const char* valueName;
  // "Speller" values are REG_SZ text such as 1033\Legal and carry a variant;
  // "Language ID" values are a REG_DWORD LCID and stand for Normal only.
  bool storesVariant;
};

const ZeziviAppSettings& GetAppSettings(ZeziviApp app);

// The order in which the chooser dialogs write the defaults, and the order
// in which RefreshAppLanguages visits them.
inline constexpr std::array<ZeziviApp, 4> kAppWriteOrder = {ZeziviApp::Excel, ZeziviApp::PowerPoint,
                                                            ZeziviApp::Access, ZeziviApp::Outlook};
inline constexpr std::array<ZeziviApp, 4> kAppRefreshOrder = {ZeziviApp::Excel, ZeziviApp::Access,
                                                              ZeziviApp::Outlook, ZeziviApp::PowerPoint};

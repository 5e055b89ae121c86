// The resource sources the tests check: lexinstall's and dictpick's
// embedded .res files and the three language modules of each program.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/res/resource_table.h"
#include "resources/embedded_resources.h"

namespace resources::testing {

struct Source {
  std::string name;
  std::optional<platform::ResourceTable> table;
};

inline Source LexinstallSource() {
  auto data = LexinstallResourceData();
  return {"lexinstall.res", platform::ResourceTable::FromBytes(data.data(), data.size())};
}

inline Source DictpickSource() {
  auto data = DictpickResourceData();
  return {"dictpick.res", platform::ResourceTable::FromBytes(data.data(), data.size())};
}

inline Source ModuleSource(const std::string& lcid) {
  std::string path = std::string(LEX_MODULES_DIR) + "/" + lcid + ".DLL";
  return {lcid + ".DLL", platform::ResourceTable::FromFile(path)};
}

// dictpick's module of `lcid`, in lexipicker/ of the module folder.
inline Source DictpickModuleSource(const std::string& lcid) {
  std::string path = std::string(LEX_MODULES_DIR) + "/lexipicker/" + lcid + ".DLL";
  return {"lexipicker/" + lcid + ".DLL", platform::ResourceTable::FromFile(path)};
}

// dictpick and the modules that stand in for it, English first.
inline std::vector<Source> DictpickSources() {
  std::vector<Source> sources;
  sources.push_back(DictpickSource());
  for (const char* lcid : {"1040", "1046", "2070"}) sources.push_back(DictpickModuleSource(lcid));
  return sources;
}

// lexinstall and the modules that stand in for it, English first.
inline std::vector<Source> LexinstallSources() {
  std::vector<Source> sources;
  sources.push_back(LexinstallSource());
  for (const char* lcid : {"1040", "1046", "2070"}) sources.push_back(ModuleSource(lcid));
  return sources;
}

}  // namespace resources::testing

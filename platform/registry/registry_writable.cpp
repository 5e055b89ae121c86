/*
 * Looks for causes that would make registry writes fail and reports the first one found. The image
 * comes first, since the later checks need its paths, then a running Wine server, then each hive:
 * its damage before the access rights of its file and folder. Nothing is changed by asking, and
 * `why` is set whenever the answer is false.
 */
#include "platform/registry/registry_writable.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/machine/machine_image.h"
#include "platform/registry/hive_store.h"
#include "platform/registry/wine_server.h"

namespace platform {
namespace {

// "/a/system.reg" gives "/a", "/system.reg" gives "/", and a name without a slash gives ".".
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

// A hive is replaced by a new file beside it, so its folder must take new
// files as well.
bool HiveFileWritable(const std::string& path, std::string& why) {
  for (const std::string& target : {path, FolderOf(path)}) {
    // A path that does not exist passes, so a hive file not yet written leaves the decision to its
    // folder.
    if (::access(target.c_str(), W_OK) == 0 || errno == ENOENT) continue;
    why = path + ": cannot be written: " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

bool RegistryCanBeWritten(std::string& why) {
  const MachineImage* image = MachineImage::Current();
  if (!image) {
    why = "no machine image";
    return false;
  }
  if (const auto pid = RunningWineServer(image->Root())) {
    why = "Wine is running for this machine image (wineserver pid " + std::to_string(*pid) +
          "), and it would write its own copy of the registry back; stop Wine first: WINEPREFIX=" + image->Root() +
          " wineserver -k";
    return false;
  }
  for (HiveId id : {HiveId::kMachine, HiveId::kUser}) {
    long error = 0;
    const Hive* hive = CurrentHive(id, error);
    if (hive && hive->Damaged()) {
      why = "the registry is damaged: " + hive->Error();
      return false;
    }
    if (!HiveFileWritable(id == HiveId::kMachine ? image->SystemHive() : image->UserHive(), why)) return false;
  }
  return true;
}

}  // namespace platform

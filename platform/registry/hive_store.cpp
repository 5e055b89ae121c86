#include "platform/registry/hive_store.h"

#include <time.h>

#include <optional>

#include "platform/machine/machine_image.h"
#include "platform/registry/hive_file.h"
#include "platform/registry/wine_server.h"
#include "platform/win_types.h"

namespace platform {
namespace {

struct LoadedHive {
  std::string path;
  bool loaded = false;
  std::optional<HiveFileIdentity> identity;
  Hive hive;
};

LoadedHive g_hives[2];

LoadedHive& Slot(HiveId id) { return g_hives[id == HiveId::kMachine ? 0 : 1]; }

const char* RelativeTo(HiveId id) {
  return id == HiveId::kMachine ? "\\\\Machine" : "\\\\User\\\\S-1-5-21-0-0-0-1000";
}

// A new user hive takes the machine hive's architecture.
std::string ArchForNewHive(HiveId id) {
  if (id == HiveId::kUser && g_hives[0].loaded && !g_hives[0].hive.Arch().empty()) {
    return g_hives[0].hive.Arch();
  }
  return "win32";
}

void Load(LoadedHive& slot, HiveId id, const std::optional<HiveFileIdentity>& identity) {
  slot.identity = identity;
  slot.loaded = true;
  if (!identity) {
    slot.hive = Hive::CreateEmpty(RelativeTo(id), ArchForNewHive(id));
    return;
  }
  std::string text;
  std::string error;
  if (!ReadHiveFile(slot.path, text, error)) {
    slot.hive = Hive::Unreadable(error);
  } else {
    slot.hive = Hive::Parse(text, slot.path);
  }
  if (slot.hive.Damaged()) LastHiveProblem() = slot.hive.Error();
}

}  // namespace

std::string& LastHiveProblem() {
  thread_local std::string problem;
  return problem;
}

std::uint64_t HiveClock() {
  struct timespec now;
  ::clock_gettime(CLOCK_REALTIME, &now);
  return 116444736000000000ULL + static_cast<std::uint64_t>(now.tv_sec) * 10000000ULL +
         static_cast<std::uint64_t>(now.tv_nsec) / 100;
}

Hive* CurrentHive(HiveId id, long& error) {
  const MachineImage* image = MachineImage::Current();
  if (!image) {
    error = ERROR_FILE_NOT_FOUND;
    return nullptr;
  }
  LoadedHive& slot = Slot(id);
  const std::string path = id == HiveId::kMachine ? image->SystemHive() : image->UserHive();
  if (slot.path != path) {
    slot = LoadedHive{};
    slot.path = path;
  }
  const auto identity = IdentifyHiveFile(path);
  if (!slot.loaded || identity != slot.identity) Load(slot, id, identity);
  error = ERROR_SUCCESS;
  return &slot.hive;
}

long ChangeHive(HiveId id, const std::function<long(Hive&)>& change) {
  const MachineImage* image = MachineImage::Current();
  if (!image) return ERROR_FILE_NOT_FOUND;
  const std::string path = id == HiveId::kMachine ? image->SystemHive() : image->UserHive();
  HiveFileLock lock(path);
  if (!lock.Held()) {
    LastHiveProblem() = lock.Error();
    return ERROR_ACCESS_DENIED;
  }
  long error = ERROR_SUCCESS;
  Hive* hive = CurrentHive(id, error);
  if (!hive) return error;
  const long result = change(*hive);
  if (result != ERROR_SUCCESS || !hive->Modified()) return result;
  LoadedHive& slot = Slot(id);
  // From here on every failure reads the file again, dropping the change.
  if (hive->Damaged()) {
    LastHiveProblem() = hive->Error() + " (the file is left as it is)";
    slot.loaded = false;
    return ERROR_BADDB;
  }
  if (const auto pid = RunningWineServer(image->Root())) {
    LastHiveProblem() = path + ": Wine is running for this machine image (wineserver pid " +
                        std::to_string(*pid) + "); stop Wine first: WINEPREFIX=" + image->Root() +
                        " wineserver -k";
    slot.loaded = false;
    return ERROR_BUSY;
  }
  std::string writeError;
  if (!ReplaceHiveFile(path, hive->Render(), writeError)) {
    LastHiveProblem() = writeError;
    slot.loaded = false;
    return ERROR_WRITE_FAULT;
  }
  hive->MarkSaved();
  slot.identity = IdentifyHiveFile(path);
  return ERROR_SUCCESS;
}

void ForgetHives() {
  for (LoadedHive& slot : g_hives) slot = LoadedHive{};
}

}  // namespace platform

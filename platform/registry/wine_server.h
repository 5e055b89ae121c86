// Whether a Wine server runs for a prefix. The server keeps the hives in
// memory and writes them back on its own, so a hive file changed behind its
// back loses the change; writers must refuse while it runs.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The process id of the server that holds the prefix's lock, found as Wine
// finds it: the lock file /tmp/.wine-<uid>/server-<dev>-<inode>/lock carries a
// POSIX write lock on its first byte while the server lives.
std::optional<long> RunningWineServer(const std::string& prefixRoot);

// The folder that lock file is in, for the prefix at `prefixRoot`.
std::optional<std::string> WineServerFolder(const std::string& prefixRoot);

}  // namespace platform

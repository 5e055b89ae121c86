// Whether a Wine server runs for a prefix. The server keeps the hives in
// memory and writes them back on its own, so a hive file changed behind its
// back loses the change; writers must refuse while it runs.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The process id of the server that holds the prefix's lock, found as Wine
// finds it: the lock file server-<dev>-<inode>/lock carries a POSIX write lock
// on its first byte while the server lives. The folder is looked for in both
// places a server uses: upstream Wine's /tmp/.wine-<uid>/, and the private
// temporary folder that Debian's Wine names in the prefix's "wineserver" file.
std::optional<long> RunningWineServer(const std::string& prefixRoot);

// The upstream folder of that lock file, for the prefix at `prefixRoot`.
std::optional<std::string> WineServerFolder(const std::string& prefixRoot);

// The folder Debian's Wine uses instead: /tmp/<name>/server-<dev>-<inode>,
// where <name> is the text of the prefix's "wineserver" file (which stays
// after the server has gone). None when there is no such file or its text
// is not a plain folder name.
std::optional<std::string> DebianWineServerFolder(const std::string& prefixRoot);

}  // namespace platform

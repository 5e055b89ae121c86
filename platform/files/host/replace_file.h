// Replacing a host file in one step. The new contents are written into a
// temporary file in the file's own folder and renamed over the file only
// once they are complete, so whoever looks (a reader, the next run, the
// machine after a crash or a writer killed half-way) finds the old file or
// the new one, never a part of one.
//
// The temporary is made without a name where the file system allows it
// (O_TMPFILE), so a writer killed while writing leaves nothing behind; once
// complete it is linked in under the file's own name when there is no file
// yet, else under a name of its own for the rename. Elsewhere it gets a
// unique name ("~LX<pid>-<n>.TMP") from the start. Every failure removes it.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace platform {

enum class Durability {
  // Closed and renamed; the system writes the data back in its own time.
  // Enough for files that a failed run makes again (installed copies, a
  // saved kit, a desktop entry), and the fast way for many files.
  kWritten,
  // On the disk before the rename, and the rename on the disk after it: a
  // power cut cannot leave an empty file in place of the old one. For files
  // nothing else can rebuild, such as the registry's hives.
  kSynced,
};

struct ReplaceOptions {
  Durability durability = Durability::kWritten;
  // Permission bits of a new file, less the umask.
  mode_t mode = 0644;
  // The bits of the file replaced carry over to the new one, and a new file
  // gets `mode` exactly, whatever the umask.
  bool keepMode = false;
};

// Writes the contents through `write`, given the temporary's descriptor
// (open for writing, at offset 0; the writer must not close it). True when
// `write` succeeded and the file at `hostPath` now holds what it wrote.
// False leaves the old file, if any, untouched and no temporary behind;
// `error`, when given, then says what failed. `hostPath` itself is
// replaced: a symbolic link there becomes the new file.
bool ReplaceFile(const std::string& hostPath, const std::function<bool(int fd)>& write,
                 const ReplaceOptions& options = {}, std::string* error = nullptr);

// ReplaceFile for the file `name` (a plain name, no slash) in the folder
// open as `folderFd`: every step works on that folder itself, so a link put
// in place of a level of its path after it was opened leads nowhere else,
// and no step walks the path again. `error` names the file as `name`.
bool ReplaceFileAt(int folderFd, const std::string& name, const std::function<bool(int fd)>& write,
                   const ReplaceOptions& options = {}, std::string* error = nullptr);

}  // namespace platform

/*
 * Keeps a last error for each thread and translates host errno values into Windows codes. The
 * table gives the general meaning; a caller that knows more, such as one opening a file, handles
 * its special cases before using it.
 */
#include "platform/files/file_errors.h"

#include <cerrno>

namespace platform {

namespace {
// Separate for each thread, so a failure elsewhere cannot replace the code a caller is about to
// read.
thread_local long lastError = ERROR_SUCCESS;
}  // namespace

long GetLastError() { return lastError; }

void SetLastError(long error) { lastError = error; }

long WinErrorFromErrno(int error) {
  switch (error) {
    case 0:
      return ERROR_SUCCESS;
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
    case ELOOP:
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
      return ERROR_ACCESS_DENIED;
    case EROFS:
      return ERROR_WRITE_PROTECT;
    case EEXIST:
      return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY:
      return ERROR_DIR_NOT_EMPTY;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return ERROR_DISK_FULL;
    case EXDEV:
      return ERROR_NOT_SAME_DEVICE;
    case EBUSY:
    case ETXTBSY:
      return ERROR_BUSY;
    case ENAMETOOLONG:
      return ERROR_INVALID_NAME;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case EBADF:
      return ERROR_INVALID_HANDLE;
    case EIO:
      return ERROR_READ_FAULT;
    // Unlisted values still count as failures; only 0 maps to ERROR_SUCCESS.
    default:
      return ERROR_ACCESS_DENIED;
  }
}

}  // namespace platform

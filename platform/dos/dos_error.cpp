/*
 * Turns a host errno into the DOS code that the file and drive operations return, with several
 * host errors sharing one code.
 */
#include "platform/dos/dos_error.h"

#include <cerrno>

namespace spw {

int DosErrorFromErrno(int err) {
  switch (err) {
    case 0: return kDosOk;
    case ENOENT: return kDosFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return kDosPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EEXIST:
    case EISDIR:
    case ENOTEMPTY:
    case EBUSY:
    case ETXTBSY: return kDosAccessDenied;
    case EBADF: return kDosBadHandle;
    case ENOMEM: return kDosNotEnoughMemory;
    case EIO: return kDosReadFault;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kDosWriteFault;
    // An errno not listed above reads as access denied, never as success.
    default: return kDosAccessDenied;
  }
}

}  // namespace spw

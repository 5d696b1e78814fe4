#pragma once
// DOS error codes as the programs handle them, and the mapping from host errno values.
namespace spw {

inline constexpr int kDosOk = 0;
inline constexpr int kDosFileNotFound = 2;
inline constexpr int kDosPathNotFound = 3;
inline constexpr int kDosAccessDenied = 5;
inline constexpr int kDosBadHandle = 6;
inline constexpr int kDosNotEnoughMemory = 8;
inline constexpr int kDosInvalidDrive = 15;
inline constexpr int kDosNoMoreFiles = 18;
inline constexpr int kDosReadFault = 100;   // run-time "disk read error"
inline constexpr int kDosWriteFault = 101;  // run-time "disk write error"

// Maps a host errno onto the DOS code the programs expect (ENOENT 2, ENOTDIR 3,
// EACCES/EPERM/EROFS/EEXIST 5, EBADF 6, ENOMEM 8, EIO 100, ENOSPC 101, others 5).
int DosErrorFromErrno(int err);

}  // namespace spw

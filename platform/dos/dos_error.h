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

// The result of a DOS operation: kDosOk or the DOS error code. It is [[nodiscard]]: a caller
// that drops it gets a compiler warning, so each failure is handled or its dropping said in
// the code. It reads as the code it holds (if (DosError err = ...), == kDosPathNotFound).
class [[nodiscard]] DosError {
 public:
  constexpr DosError(int code = kDosOk) : code_(code) {}
  constexpr operator int() const { return code_; }
  constexpr int Code() const { return code_; }
  constexpr bool Failed() const { return code_ != kDosOk; }

 private:
  int code_;
};

// Maps a host errno onto the DOS code the programs expect (ENOENT 2, ENOTDIR 3,
// EACCES/EPERM/EROFS/EEXIST 5, EBADF 6, ENOMEM 8, EIO 100, ENOSPC 101, others 5).
int DosErrorFromErrno(int err);

}  // namespace spw

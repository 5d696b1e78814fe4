#pragma once
#include <string>

#include "platform/dos/dos_error.h"

namespace spw {

// The programs' own files (the tree-map, the snapshots and reports, their companion files,
// the locks) list names of directories other users may not read, and are replaced whole.
// On the host they are private: never reached through a symbolic link, for reading too;
// only a regular file is one (a link, a directory, a pipe or a device in its place gives
// 5, access denied); created anew, mode 0600, and renamed into place, so that a hard link
// onto an old one is left as it was instead of truncated through.

// Opens the existing own file at hostPath with the access flags (O_RDONLY, O_WRONLY,
// O_RDWR); fd is the descriptor (close-on-exec). 0, or the DOS error.
DosError OpenOwnFile(const std::string& hostPath, int accessFlags, int& fd);
// Creates the own file anew, empty, for reading and writing, in place of any old one of
// that name. 0, or the DOS error (3 when its folder is missing).
DosError CreateOwnFile(const std::string& hostPath, int& fd);
// Opens the own file for reading and writing, creating it (0600, empty) when missing; an
// existing file is neither truncated nor replaced (a lock file, whose identity matters).
DosError OpenOrCreateOwnFile(const std::string& hostPath, int& fd);

// Deletes what CreateOwnFile left in the host folder when the process was killed between
// making a file and renaming it into place: regular files named prefix...NAME.XXXXXX (six
// letters or digits after the last dot, another dot before it).
void DeleteLeftCreations(const std::string& hostFolder, const std::string& prefix);

}  // namespace spw

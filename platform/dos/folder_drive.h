#pragma once
#include <string>
#include <vector>

#include "platform/dos/drive_table.h"

namespace spw {

// A command-line argument meant as a host folder ("spwk DIR", as users type "du DIR"): one
// holding a "/", ".", "..", or the name of an existing folder. A drive ("D:") and the
// words the programs take ("PRINT", a colour scheme digit) are never folders.
bool NamesFolder(const std::string& arg);

// The drive of a host folder: the drive of the table whose root it is (as the file system
// resolves both), else a drive made for it and added to the table: the first free letter
// from C:, its root the folder, its data folder by the usual rules (the fall-back folder
// of that root unless the user made SPWK there). 0, with the reason in error, when the
// folder is none or every letter is taken.
char FolderDrive(std::vector<DriveEntry>& table, const std::string& folder, std::string& error);

}  // namespace spw

#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos/drive_table.h"
#include "platform/dos/volume_overlay.h"

namespace spw {

class Environment;

// Drives, the current drive and each drive's current directory, DOS path resolution,
// disk figures and the data directory (L:\SPWK). DOS paths are code page 437 text:
// "C:\A\B", "\A\B" (current drive), "A\B" (relative to that drive's current directory).
class DriveSystem {
 public:
  DriveSystem(std::vector<DriveEntry> table, const Environment& env,
              const VolumeOverlay* overlay = nullptr);

  const std::vector<DriveEntry>& Drives() const { return table_; }
  const DriveEntry* Find(char letter) const;       // any case; nullptr when absent
  const VolumeOverlay* Overlay() const { return overlay_; }

  char CurrentDrive() const { return current_; }
  // Makes the drive current and the process's working directory that drive's current
  // directory. 15 (invalid drive) when the drive is not in the table.
  int SetCurrentDrive(char letter);
  // "C:\" or "C:\A\B" (DOS names as found when the directory was entered).
  std::string CurrentDirectory(char letter) const;
  // Changes the current directory of the path's drive (and the process's, when that
  // drive is current). Does not change the current drive. 3 when missing.
  int ChangeDirectory(const std::string& dosPath);

  // Full DOS path ("C:\A\B") of a possibly relative one; uppercases the drive letter.
  std::string FullPath(const std::string& dosPath) const;
  // Host path of a DOS path. The root's SPWK component stands for DataDirectoryHost. Components resolve to the exact host name, else the first
  // entry whose DOS name matches case-insensitively. A missing last component resolves
  // to its own name (so files can be created); a missing directory on the way gives 3;
  // an unknown drive gives 15.
  int ResolvePath(const std::string& dosPath, std::string& hostPath) const;

  // Disk figures of the drive's file system (statvfs) unless the table fixes them.
  int DiskSize(char letter, uint64_t& bytes) const;
  int DiskFree(char letter, uint64_t& bytes) const;

  // Host folder that stands for L:\SPWK: data= when given; else root/SPWK when it exists
  // or the root is writable; else $XDG_STATE_HOME/spwk/L (made when first needed).
  std::string DataDirectoryHost(char letter) const;

 private:
  std::vector<DriveEntry> table_;
  const Environment& env_;
  const VolumeOverlay* overlay_;
  char current_ = 'C';
  std::vector<std::string> currentDirs_;  // per table entry, DOS path
};

// Code page 437 DOS name of a host (UTF-8) name: characters without a code page 437
// glyph and "\" become "?". Control characters map to their code page 437 codes.
std::string DosNameFromHost(const std::string& hostName);
// The reverse where possible (code page 437 -> UTF-8).
std::string HostNameFromDos(const std::string& dosName);

}  // namespace spw

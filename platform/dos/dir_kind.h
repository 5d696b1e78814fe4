#pragma once

namespace spw {

// What a directory read reads: a drive's root (no "." and "..", reached through a link when
// the drive is set on one) or any directory below it.
enum class DirKind { Subdirectory, DriveRoot };

inline constexpr DirKind DriveRootIf(bool root) { return root ? DirKind::DriveRoot : DirKind::Subdirectory; }

}  // namespace spw

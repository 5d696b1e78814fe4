#pragma once
#include <string>

namespace spw {

// The commands of the tree screen's status line (and of their keys).
enum class StatusCommand { None, Exit, Help, Drive, Pie, Pie1, PieBranch, Drill, Tree, ChangeDir, Print };

inline constexpr const char* kStatusLineText =
    "Esc=Exit  F1=Help  F2=Drv  F3=Pie  F4=Pie1  F5=PieBr  Cr=Drill  F7=Tree Sp=CD *";

// The item a click on column col of the status line names (columns 1 to 80).
StatusCommand StatusItemAt(int col);

}  // namespace spw

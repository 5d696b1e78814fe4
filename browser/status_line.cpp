#include "browser/status_line.h"

namespace spw {

namespace {

struct StatusSpan {
  int First, Last;
  StatusCommand Command;
};

constexpr StatusSpan kSpans[] = {
    {1, 8, StatusCommand::Exit},       {9, 17, StatusCommand::Help},   {18, 26, StatusCommand::Drive},
    {27, 34, StatusCommand::Pie},      {35, 42, StatusCommand::Pie1},  {43, 52, StatusCommand::PieBranch},
    {53, 63, StatusCommand::Drill},    {64, 71, StatusCommand::Tree},  {72, 77, StatusCommand::ChangeDir},
    {78, 80, StatusCommand::Print},
};

}  // namespace

StatusCommand StatusItemAt(int col) {
  for (const StatusSpan& s : kSpans)
    if (col >= s.First && col <= s.Last) return s.Command;
  return StatusCommand::None;
}

}  // namespace spw

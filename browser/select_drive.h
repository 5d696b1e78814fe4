#pragma once
#include <string>

namespace spw {

class Console;
class DriveSystem;

// The drives C to Z that can be made current, each letter followed by a blank.
std::string ProbeDriveList(DriveSystem& drives);

// The drive at a click on row 1 of the drive line: (col - 15) / 2 + 1, truncated toward
// zero; 0 when it names no entry of a list of count drives.
int DriveEntryAt(int col, int count);

// Offers the usable drives on row 1 and makes the chosen one current. On a change to
// another drive treeDrive becomes empty (0); choosing the starting drive clears
// driveChange. A failed change shows its message, waits for Enter and goes back to
// treeDrive. The screen is put back.
void SelectDrive(Console& con, DriveSystem& drives, char& treeDrive, bool& driveChange);

}  // namespace spw

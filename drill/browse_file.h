#pragma once
#include <string>

namespace spw {

struct DrillSession;
struct FileEntry;

// The file browser's name: SPWBR, or "less" when it is unset or empty.
std::string BrowserName(const std::string& setting);

// Opens the entry in the file browser, found along the current directory and PATH and
// started with the file's whole host path as its one argument while the terminal is handed
// over; a browser that cannot be found or started gets its screen and a wait for Enter.
void BrowseFile(DrillSession& s, const FileEntry& entry);

}  // namespace spw

#pragma once
#include "drill/drill_colors.h"

namespace spw {

struct DirectoryFacts;
struct ImportedDrive;
struct KeyReader;
struct ServiceColors;
struct System;

// The drill-down of a folder of an imported map (the tree screen's highlighted one): its
// entries as the export lists them, summed by extension and listed by name and size;
// nothing is deleted, browsed or run (Del and Enter on a file beep).
void DrillImported(System& sys, const ServiceColors& services, KeyReader& keys, const DirectoryFacts& directory,
                   const DrillColors& colors, const ImportedDrive& drive);

}  // namespace spw

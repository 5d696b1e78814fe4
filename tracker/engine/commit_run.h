#pragma once

namespace spw {

class DriveSystem;

// The end of a run that wrote its new snapshot and its four reports under their work
// names: the report sets shift one generation back, the reports take the current set's
// names, the new snapshot (with its companion) replaces the previous one and SPWX.OLD is
// deleted. Until then every file of the last complete run stays as it was, so a run that
// stops earlier loses nothing. The previous snapshot passes through SPWX.OLD on the way,
// so that a stop inside the commit still leaves one to compare with.
void CommitRun(DriveSystem& drives, char drive);

}  // namespace spw

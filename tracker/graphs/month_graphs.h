#pragma once

namespace spw {

class Graphics;
struct System;

// The month graphs from opening graphics to closing them: the statistics pass over the
// snapshot \SPWK\SPWX.DAT, then the view until Enter or Esc, with month listings appended
// to \SPWK\SPWX.QRY (deleted first) and the help. backColor is the background colour
// the right button steps, kept by the caller between calls. Returns true when a listing
// was written. The mouse flag says whether a button press waits for its release.
bool RunMonthGraphs(System& sys, Graphics& graphics, bool mouse, int& backColor);

}  // namespace spw

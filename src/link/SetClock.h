#pragma once
// Setting the controller's clock and calendar from the PC's clock.

namespace tlx {

// Sends the date ("1*5101" mmddyy) and then the time ("1*5100" hhnnss), both from one reading of
// the runtime's clock, over the link the caller prepared: the open serial port, or the keyed
// transmitter after port 1's unlock code. Does nothing when M.CommError is already true. Leaves
// the link closed (port closed, or lock code played while still keyed and then unkeyed) and
// M.CommError false. True only when both commands were accepted (cable) or played (radio): a
// sound failure since the caller's ClearSoundFailure(), its unlock code included, is a failure,
// and as it has released the transmitter nothing is keyed again. The caller checks the codes it
// will play before it keys (link/RadioCodes.h: port 1's unlock code and the lock code).
bool fSetClock();

} // namespace tlx

#pragma once
// The upload engine: the settings model as the controller's command sequence, over the cable
// (one line at a time, each answered "+" or "-") or by radio (DTMF commands framed by unlock and
// lock codes). Complete uploads send every item and first the access codes; changes-only uploads
// send the items whose upload flag is set.
#include "upload/UploadLink.h"
#include <functional>

namespace tlx {

// Called once after every item: 971 times in a complete upload (126 for the ports, 845 for the
// rest of the controller), whether the item was sent or not.
using StepProgress = std::function<void()>;

constexpr int kCompleteUploadSteps = 971;

// Returns 0 when every stage ran to its end, 8 when the link did not open, a line was refused or
// unanswered, the port went away or the user interrupted (M.UploadInterrupted). By radio it first
// checks the access codes the run would play (link/RadioCodes.h): one that holds the terminator
// is refused before anything is keyed, with 8. Always closes the link (unkeys the transmitter) and
// leaves M.CommError and M.UploadInterrupted false.
int fSendUpdate(bool complete, const StepProgress& step = {}, UploadLink& link = ProgramLink());

} // namespace tlx

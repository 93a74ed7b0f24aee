#pragma once
// Saving the settings model into the DAT file.
#include "model/Ini.h"
#include "model/Model.h"
#include "model/Registry.h"
#include <functional>

namespace tlx {

// Shows (true) or hides (false) the waiting window while a save runs. The core has no widgets:
// the application installs the window (model/ui/PleaseWait.h); until then nothing is shown.
using SaveWaitHook = std::function<void(bool visible)>;
SaveWaitHook SetSaveWaitHook(SaveWaitHook hook);  // returns the hook it replaces

// Writes every key of the model into the file named by CurrentDatFile (created, mode 0600, when
// it does not exist). The file is written once, atomically: keys this program does not write stay
// where they are, and a failed save leaves the file as it was. On success the pending access codes
// are emptied, "0" tail-message macros become "90" and FileSaved is set; returns 0. On failure the
// two error boxes are shown, the model and FileSaved stay as they were; returns 8.
int FileWrite();

// The value the file gets for one key ("99" hours as "0A", pending codes empty, ...).
QString DatFileValue(const DatKey& key, Model& m);
// Writes every key of the model into a document in memory (no file, no change to the model).
void WriteModelTo(IniDocument& doc, Model& m);
// What a successful save changes in the model: pending access codes emptied, tail-message macros
// of "0" set to "90", FileSaved true.
void CommitSavedModel(Model& m);

} // namespace tlx

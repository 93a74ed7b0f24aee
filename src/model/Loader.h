#pragma once
// The DAT loader: fills the settings model from CurrentDatFile, checking every value, replacing a
// bad one by its default and recording each replacement in the validation log "error.log".
#include <QString>
#include <cstdint>
#include <functional>

namespace tlx {

// Loads M.CurrentDatFile (the caller has set it, and FromDownload where it applies).
// Returns 0 when the file was loaded (DatLoaded true), 8 when not: the firmware version was
// refused or the file could not be read. ShowUnlockAfterLoad tells the caller to open the
// access-code window.
int FileLoad();

// The log writers of a load in progress; outside a load they do nothing.
void LogValidationHeader();
void LogValidationEntry(const QString& text, int16_t kind);

// Set by the main window: unloads the feature windows (and clears the model) at the start of a load.
void SetUnloadFormsHook(std::function<void()> hook);
// Ends the program after a run-time error inside the load has been reported. The default exits.
void SetLoadFatalHook(std::function<void()> hook);

} // namespace tlx

#pragma once
// The DAT loader and writer as the file commands call them.
#include <functional>

namespace tlx {
int FileLoad();   // 0 loaded (DatLoaded true), 8 not
int FileWrite();  // 0 saved (FileSaved true), 8 failed after its own error boxes
void SetUnloadFormsHook(std::function<void()> hook);
} // namespace tlx

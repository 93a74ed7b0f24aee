#pragma once
// The DAT loader as the file commands call it.
#include <functional>

namespace tlx {
int FileLoad();  // 0 loaded (DatLoaded true), 8 not
void SetUnloadFormsHook(std::function<void()> hook);
} // namespace tlx

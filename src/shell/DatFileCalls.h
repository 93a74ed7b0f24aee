#pragma once
// The DAT loader and writer as the file commands call them.
namespace tlx {
void FileLoad();
bool FileWrite();
} // namespace tlx

#pragma once
// Saves on a file system that refuses file locks, that reports an error when a file is closed, or
// that refuses mode changes, for as long as the object lives.
#include "model/SaveSystemCalls.h"
#include <cerrno>
#include <unistd.h>

namespace tlx::test {

class RefusingFileSystem {
public:
    // lockError: the errno every lock gets (0: locks work); closeError: the errno every close
    // reports after closing the file (0: closes succeed); modeError: the errno every mode change
    // gets, the mode left as it was (0: mode changes work).
    RefusingFileSystem(int lockError, int closeError, int modeError = 0) {
        lockError_ = lockError;
        closeError_ = closeError;
        modeError_ = modeError;
        SaveSystemCalls calls = SystemSaveCalls();
        if (lockError) calls.lock = [](int, int) { errno = lockError_; return -1; };
        if (closeError) calls.close = [](int fd) { ::close(fd); errno = closeError_; return -1; };
        if (modeError) calls.changeMode = [](int, unsigned) { errno = modeError_; return -1; };
        previous_ = SetSaveSystemCalls(calls);
    }
    ~RefusingFileSystem() { SetSaveSystemCalls(previous_); }
    RefusingFileSystem(const RefusingFileSystem&) = delete;
    RefusingFileSystem& operator=(const RefusingFileSystem&) = delete;

private:
    static inline int lockError_ = 0;
    static inline int closeError_ = 0;
    static inline int modeError_ = 0;
    SaveSystemCalls previous_;
};

} // namespace tlx::test

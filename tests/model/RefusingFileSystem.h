#pragma once
// Saves on a file system that refuses file locks, or that reports an error when a file is closed,
// for as long as the object lives.
#include "model/SaveSystemCalls.h"
#include <cerrno>
#include <unistd.h>

namespace tlx::test {

class RefusingFileSystem {
public:
    // lockError: the errno every lock gets (0: locks work); closeError: the errno every close
    // reports after closing the file (0: closes succeed).
    RefusingFileSystem(int lockError, int closeError) {
        lockError_ = lockError;
        closeError_ = closeError;
        SaveSystemCalls calls = SystemSaveCalls();
        if (lockError) calls.lock = [](int, int) { errno = lockError_; return -1; };
        if (closeError) calls.close = [](int fd) { ::close(fd); errno = closeError_; return -1; };
        previous_ = SetSaveSystemCalls(calls);
    }
    ~RefusingFileSystem() { SetSaveSystemCalls(previous_); }
    RefusingFileSystem(const RefusingFileSystem&) = delete;
    RefusingFileSystem& operator=(const RefusingFileSystem&) = delete;

private:
    static inline int lockError_ = 0;
    static inline int closeError_ = 0;
    SaveSystemCalls previous_;
};

} // namespace tlx::test

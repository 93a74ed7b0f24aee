#pragma once
// The system calls of an INI save that a file system can refuse or fail. The program uses the
// system's own; tests put in stand-ins to play a file system that refuses locks (an NFS mount
// without a lock service answers ENOLCK) or one that reports an error when the file is closed.
namespace tlx {

struct SaveSystemCalls {
    int (*lock)(int fd, int operation);  // as flock
    int (*close)(int fd);                // as close
};

SaveSystemCalls SystemSaveCalls();
// Makes calls the ones the saves use; returns those it replaces.
SaveSystemCalls SetSaveSystemCalls(SaveSystemCalls calls);

} // namespace tlx

#pragma once
// The system calls of a file write that a file system can refuse or fail. The program uses the
// system's own; tests put in stand-ins to play a file system that refuses locks (an NFS mount
// without a lock service answers ENOLCK), one that reports an error when the file is closed, or
// one that refuses mode changes (a FAT stick or a CIFS mount answers EPERM, as does a file that
// another user owns).
namespace tlx {

struct SaveSystemCalls {
    int (*lock)(int fd, int operation);        // as flock
    int (*close)(int fd);                      // as close
    int (*changeMode)(int fd, unsigned mode);  // as fchmod; used by the validation log
};

SaveSystemCalls SystemSaveCalls();
// The calls in use.
const SaveSystemCalls& CurrentSaveSystemCalls();
// Makes calls the ones the saves use; returns those it replaces.
SaveSystemCalls SetSaveSystemCalls(SaveSystemCalls calls);

} // namespace tlx

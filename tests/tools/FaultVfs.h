#pragma once

namespace FaultVfs {

// What the file system answers while failures remain.
enum class Fault {
    DiskFull,   // writes fail with SQLITE_FULL
    ReadOnly,   // writes fail with SQLITE_READONLY
    IoError,    // writes fail with SQLITE_IOERR
    CannotOpen, // opening a file (the journal of every write) fails with SQLITE_CANTOPEN
};

// Registers, once, a default SQLite file system that passes every call to the one it replaces, except the
// failures asked for below. Connections opened before keep the file system they were opened with.
void Install();
// The next `count` writes (or opens, for CannotOpen) of any database or journal file fail with fault.
void Fail(Fault fault, int count);
// Failures asked for and not yet given.
int Remaining();

} // namespace FaultVfs

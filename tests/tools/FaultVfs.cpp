/*
 * Puts a layer between SQLite and its former default file system, so that a chosen number of
 * writes or opens can be made to fail. Install copies the old default and swaps in Open, which
 * gives a file the forwarding methods and a pointer to the real file behind it. Fail sets one kind
 * and one count for all files together; Write and Open use the count up through TakeFailure before
 * they reach the real file system.
 */
#include "FaultVfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace FaultVfs {
namespace {

std::atomic<int> remaining{0};
std::atomic<Fault> fault{Fault::DiskFull};
sqlite3_vfs* real = nullptr;
sqlite3_vfs vfs;
sqlite3_io_methods methods;

// Our file: the real one's state follows it in the same allocation.
struct File {
    // Must stay the first member: SQLite hands over a sqlite3_file pointer, which is cast to File.
    sqlite3_file Base;
    sqlite3_file* Real;
};

sqlite3_file* RealOf(sqlite3_file* file) { return reinterpret_cast<File*>(file)->Real; }

bool TakeFailure(bool opening) {
    // Opens use up only CannotOpen failures, and writes only the other kinds. After Fail(DiskFull,
    // 2) an open passes, two writes take the count from 2 to 0 and the third write goes through.
    if ((fault.load() == Fault::CannotOpen) != opening)
        return false;
    int left = remaining.load();
    while (left > 0)
        if (remaining.compare_exchange_weak(left, left - 1))
            return true;
    return false;
}

int WriteFailure() {
    switch (fault.load()) {
    case Fault::DiskFull: return SQLITE_FULL;
    case Fault::ReadOnly: return SQLITE_READONLY;
    default: return SQLITE_IOERR_WRITE;
    }
}

int Close(sqlite3_file* file) {
    const int result = RealOf(file)->pMethods ? RealOf(file)->pMethods->xClose(RealOf(file)) : SQLITE_OK;
    file->pMethods = nullptr;
    return result;
}
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return RealOf(f)->pMethods->xRead(RealOf(f), data, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    if (TakeFailure(false))
        return WriteFailure();
    return RealOf(f)->pMethods->xWrite(RealOf(f), data, amount, offset);
}
// Truncating and syncing take no failure; of the file methods only Write does.
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return RealOf(f)->pMethods->xTruncate(RealOf(f), size); }
int Sync(sqlite3_file* f, int flags) { return RealOf(f)->pMethods->xSync(RealOf(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return RealOf(f)->pMethods->xFileSize(RealOf(f), size); }
int Lock(sqlite3_file* f, int level) { return RealOf(f)->pMethods->xLock(RealOf(f), level); }
int Unlock(sqlite3_file* f, int level) { return RealOf(f)->pMethods->xUnlock(RealOf(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return RealOf(f)->pMethods->xCheckReservedLock(RealOf(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return RealOf(f)->pMethods->xFileControl(RealOf(f), op, arg); }
int SectorSize(sqlite3_file* f) { return RealOf(f)->pMethods->xSectorSize(RealOf(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return RealOf(f)->pMethods->xDeviceCharacteristics(RealOf(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return RealOf(f)->pMethods->xShmMap(RealOf(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return RealOf(f)->pMethods->xShmLock(RealOf(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { RealOf(f)->pMethods->xShmBarrier(RealOf(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return RealOf(f)->pMethods->xShmUnmap(RealOf(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return RealOf(f)->pMethods->xFetch(RealOf(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return RealOf(f)->pMethods->xUnfetch(RealOf(f), offset, page);
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    // SQLite closes a file after a failed open only if pMethods is set, so a refused open must
    // leave it null: Real is not set yet.
    file->pMethods = nullptr;
    if (TakeFailure(true))
        return SQLITE_CANTOPEN;
    File* ours = reinterpret_cast<File*>(file);
    ours->Real = reinterpret_cast<sqlite3_file*>(ours + 1);
    const int result = real->xOpen(real, name, ours->Real, flags, outFlags);
    if (ours->Real->pMethods) {
        // SQLite looks at the version before it calls the shared-memory methods (2) or the fetch
        // methods (3), so this hides forwarders the real file has no method for.
        methods.iVersion = ours->Real->pMethods->iVersion;
        file->pMethods = &methods;
    }
    return result;
}

} // namespace

void Install() {
    // A second run would find our own file system as the default, and Open would then call itself
    // without end.
    if (real)
        return;
    real = sqlite3_vfs_find(nullptr);
    methods = {3,
               Close,
               Read,
               Write,
               Truncate,
               Sync,
               FileSize,
               Lock,
               Unlock,
               CheckReservedLock,
               FileControl,
               SectorSize,
               DeviceCharacteristics,
               ShmMap,
               ShmLock,
               ShmBarrier,
               ShmUnmap,
               Fetch,
               Unfetch};
    vfs = *real;
    vfs.zName = "fault";
    // SQLite allocates this many bytes per file: our File, then the room Open gives to the real
    // one.
    vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
    vfs.pNext = nullptr;
    vfs.xOpen = Open;
    sqlite3_vfs_register(&vfs, 1);
}

void Fail(Fault kind, int count) {
    // Replaces what is left of an earlier request instead of adding to it; a count of 0 ends the
    // failures.
    fault = kind;
    remaining = count;
}

int Remaining() { return remaining.load(); }

} // namespace FaultVfs

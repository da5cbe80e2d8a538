#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/storage/BinaryReader.h"

namespace Velmora {

// The queue file's header or a record length points outside the file's used area. The owner deletes and
// recreates the queue.
class BinaryQueueCorruptedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A first-in first-out queue of byte records kept in one file, so records survive a crash: a 40-byte header
// (five little-endian int64: bufferSize, firstElementStart, lastUnringedElementEnd, lastElementEnd,
// elementCount) and a data area used as a ring of records (int32 length, payload). The area doubles when full.
// Offsets are absolute file offsets. Main thread only; the file stays open for the life of the object.
class BinaryQueue {
public:
    static constexpr int64_t HeaderSize = 40;
    // The data area never grows beyond this; a header that claims more is corrupt.
    static constexpr int64_t MaxBufferSize = int64_t{64} * 1024 * 1024;

    // No file access until Initialize.
    BinaryQueue(bool forceFlush, std::string path);

    // Creates the file when missing, opens it and reads the header; later calls do nothing.
    // Throws BinaryQueueCorruptedError for a header that does not fit the file, and I/O errors as they come.
    void Initialize();
    // Appends one record, doubling the area at most once. A record that one doubling cannot make room for, or
    // one that would grow the area beyond MaxBufferSize, throws std::length_error.
    void Add(std::string_view payload);
    // Visits the records oldest first; each callback gets a reader over exactly that record's payload.
    // The callback must not add or dequeue.
    void ForEach(const std::function<void(BinaryReader&)>& callback);
    // Removes the count oldest records (std::out_of_range above the count, std::invalid_argument below 0).
    void Dequeue(int32_t count);
    void Delete();

    bool Exists() const;
    bool Ringed() const { return lastElementEnd < firstElementStart; }
    int64_t TotalFileSize() const { return bufferSize + HeaderSize; }
    int64_t UsedBytes() const;
    std::string GetDebugData() const;

    std::string InitialDebugData;
    std::string DequeueDebugData;

private:
    void CreateFile();
    void WriteHeader();
    void WriteHeaderTo(std::fstream& stream) const;
    void ReadHeader();
    void Expand();
    // Checks that the record at position lies inside its part of the ring; returns its payload length.
    int32_t ReadRecordLength(int64_t position, int64_t first, int64_t lastUnringed, int64_t last);

    int64_t bufferSize = 102400;
    int64_t firstElementStart = HeaderSize;
    int64_t lastUnringedElementEnd = HeaderSize;
    int64_t lastElementEnd = HeaderSize;
    int64_t elementCount = 0;

    // Mutable only for the position query of GetDebugData.
    mutable std::fstream file;
    bool initialized = false;
    bool forceFlush = true;
    std::string filePath;
};

} // namespace Velmora

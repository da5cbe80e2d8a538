/*
 * Keeps a first-in, first-out queue of byte records in one file: a header of five numbers, then an
 * area used as a ring. Each record is a four-byte length followed by its payload. Initialize must
 * run before records are added, read or removed. Add writes at the tail, wrapping to the area
 * start or doubling the area when room runs out; ForEach reads from the head without removing, and
 * Dequeue just moves the head forward. Each change ends by rewriting the header, which alone
 * decides which bytes count as records.
 */
#include "platform/storage/BinaryQueue.h"

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <typeinfo>

#include <fmt/format.h>

namespace Velmora {

namespace {

// Gives the dynamic type and message, as in "std::out_of_range:text". The demangled name is
// allocated with malloc, hence the free deleter; if demangling fails the raw name is used.
std::string ErrorText(const std::exception& error) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(error).name(), nullptr, nullptr, &status), &std::free);
    return std::string(status == 0 && name ? name.get() : typeid(error).name()) + ":" + error.what();
}

template <typename T>
void WriteLittleEndian(std::fstream& file, T value) {
    std::array<char, sizeof(T)> bytes{};
    // Low byte first whatever the machine's own order: 300 as an int32_t becomes the bytes 44, 1,
    // 0, 0.
    for (size_t i = 0; i < sizeof(T); ++i) {
        bytes[i] = static_cast<char>((static_cast<uint64_t>(value) >> (8 * i)) & 0xff);
    }
    file.write(bytes.data(), bytes.size());
}

// A short read sets failbit, which throws on the queue's stream, so callers never get a partly
// filled string.
std::string ReadExactly(std::fstream& file, int64_t count) {
    std::string bytes(static_cast<size_t>(count), '\0');
    file.read(bytes.data(), count);
    return bytes;
}

// Writes in blocks of at most 64 KiB to bound memory: 150000 bytes go out as 65536, 65536 and
// 18928.
void WriteZeros(std::fstream& file, int64_t count) {
    static const std::string zeros(64 * 1024, '\0');
    for (int64_t left = count; left > 0;) {
        const auto chunk = std::min<int64_t>(left, static_cast<int64_t>(zeros.size()));
        file.write(zeros.data(), chunk);
        left -= chunk;
    }
}

} // namespace

BinaryQueue::BinaryQueue(bool forceFlush, std::string path) : forceFlush(forceFlush), filePath(std::move(path)) {
    file.exceptions(std::ios::badbit | std::ios::failbit);
}

void BinaryQueue::Initialize() {
    if (initialized) {
        return;
    }
    if (!Exists()) {
        CreateFile();
    }
    // Opening for both reading and writing does not create a file, so CreateFile has to come
    // first.
    file.open(filePath, std::ios::in | std::ios::out | std::ios::binary);
    ReadHeader();
    InitialDebugData = GetDebugData();
    initialized = true;
}

// Builds the file under a temporary name and renames it once the inner scope has closed the
// stream, so an interrupted creation never leaves a half-written file under the real name.
void BinaryQueue::CreateFile() {
    const std::string temporary = filePath + ".tmp";
    {
        std::fstream created;
        created.exceptions(std::ios::badbit | std::ios::failbit);
        created.open(temporary, std::ios::out | std::ios::trunc | std::ios::binary);
        WriteHeaderTo(created);
        WriteZeros(created, bufferSize);
    }
    std::filesystem::rename(temporary, filePath);
}

void BinaryQueue::WriteHeader() {
    WriteHeaderTo(file);
    if (forceFlush) {
        file.flush();
    }
}

void BinaryQueue::WriteHeaderTo(std::fstream& stream) const {
    stream.seekp(0);
    // ReadHeader reads the fields in this same order; changing it breaks existing files.
    for (const int64_t field : {bufferSize, firstElementStart, lastUnringedElementEnd, lastElementEnd, elementCount}) {
        WriteLittleEndian(stream, field);
    }
}

void BinaryQueue::ReadHeader() {
    const auto fileSize = static_cast<int64_t>(std::filesystem::file_size(filePath));
    if (fileSize < HeaderSize) {
        throw BinaryQueueCorruptedError("Binary queue file is shorter than its header. " + GetDebugData());
    }
    file.seekg(0);
    const std::string headerBytes = ReadExactly(file, HeaderSize);
    BinaryReader header(headerBytes);
    bufferSize = header.ReadInt64();
    firstElementStart = header.ReadInt64();
    lastUnringedElementEnd = header.ReadInt64();
    lastElementEnd = header.ReadInt64();
    elementCount = header.ReadInt64();

    // Everything later seeks and allocates from these numbers, so garbage stops here.
    // The size is checked before any sum or product with it, so no garbage value can overflow them.
    // The cap keeps a planted sparse file from making the next doubling write gigabytes.
    const bool sizeFits = bufferSize > 0 && bufferSize <= MaxBufferSize && bufferSize <= fileSize - HeaderSize;
    const int64_t areaEnd = sizeFits ? HeaderSize + bufferSize : HeaderSize;
    // An offset equal to areaEnd is allowed, because an end offset points just past the last
    // record byte.
    const auto inArea = [&](int64_t offset) { return offset >= HeaderSize && offset <= areaEnd; };
    // Evaluated left to right, so UsedBytes sees only checked offsets. Each record takes at least
    // its four length bytes, so 80 used bytes can hold at most 20 records.
    const bool valid = sizeFits && inArea(firstElementStart) && inArea(lastUnringedElementEnd) &&
                       inArea(lastElementEnd) && elementCount >= 0 &&
                       (!Ringed() || lastUnringedElementEnd >= firstElementStart) && elementCount <= UsedBytes() / 4;
    if (!valid) {
        throw BinaryQueueCorruptedError("Binary queue header is invalid. " + GetDebugData());
    }
}

// When wrapped, the unused tail counts as used. With an area of 100 bytes from 40 to 140, head 90,
// pre-wrap end 120 and tail 70, this gives 80: two records of 30 bytes and 20 bytes skipped.
int64_t BinaryQueue::UsedBytes() const {
    return Ringed() ? lastElementEnd + bufferSize - firstElementStart : lastElementEnd - firstElementStart;
}

// Appends one record. Take an area from 40 to 140 with head 90 and tail 120: a 26-byte payload
// needs 30 bytes, but only 20 are left at the end. As 20 + 30 + 30 is below 100, nothing is
// doubled; the record goes to 40, the tail becomes 70 and lastUnringedElementEnd stays 120.
void BinaryQueue::Add(std::string_view payload) {
    if (payload.size() > static_cast<size_t>(INT32_MAX - 4)) {
        throw std::length_error("Record is too large for the binary queue.");
    }
    const auto n = static_cast<int64_t>(payload.size());
    const int64_t need = n + 4;
    int64_t end = lastElementEnd;
    const int64_t start = firstElementStart;
    int64_t size = bufferSize;

    // Room at the end of the area that the record cannot use when it has to wrap.
    const int64_t tailWaste = (end >= start && size - end + HeaderSize < need) ? size - end + HeaderSize : 0;
    // "At least", so the area never becomes completely full.
    if (tailWaste + need + UsedBytes() >= size) {
        Expand();
        end = lastElementEnd;
        size = bufferSize;
    }
    // After a doubling the records lie in one run that may start far into the area and end near its end; a
    // record that misses the tail then wraps into the free bytes before the head, as without a doubling.
    // Wrapping needs a gap before the head, or the queue would read as empty.
    const bool fitsAtTail = Ringed() ? end + need < firstElementStart : end + need <= size + HeaderSize;
    if (!fitsAtTail) {
        // Only one doubling is tried per call. A record that still does not fit is refused with
        // the existing records untouched, though the area stays doubled.
        if (Ringed() || HeaderSize + need >= firstElementStart) {
            throw std::length_error("Record is too large for the binary queue.");
        }
        lastElementEnd = HeaderSize;
        end = HeaderSize;
    }

    file.seekp(end);
    WriteLittleEndian(file, static_cast<int32_t>(n));
    file.write(payload.data(), n);
    lastElementEnd = end + need;
    // While the queue is not wrapped both ends are the same; once wrapped, the pre-wrap end must
    // stay where it was.
    if (lastElementEnd >= firstElementStart) {
        lastUnringedElementEnd = lastElementEnd;
    }
    ++elementCount;
    WriteHeader();
}

void BinaryQueue::Expand() {
    if (bufferSize > MaxBufferSize / 2) {
        throw std::length_error("The binary queue is full. " + GetDebugData());
    }
    // The new half is zeroed before the wrapped records move, since they may reach into it: with
    // an old area end of 140, 30 bytes moved to 120 end at 150, and later zeros would erase the
    // last ten.
    file.seekp(HeaderSize + bufferSize);
    WriteZeros(file, bufferSize);
    if (Ringed()) {
        // Move the wrapped records behind the pre-wrap ones; their old copy at the area start stays unused.
        file.seekg(HeaderSize);
        const std::string wrapped = ReadExactly(file, lastElementEnd - HeaderSize);
        file.seekp(lastUnringedElementEnd);
        file.write(wrapped.data(), static_cast<std::streamsize>(wrapped.size()));
        lastElementEnd = lastUnringedElementEnd + static_cast<int64_t>(wrapped.size());
        lastUnringedElementEnd = lastElementEnd;
    }
    bufferSize *= 2;
    WriteHeader();
}

// Checks that the whole record lies within its part of the ring before anyone reads or skips it.
// The file position is left just after the length, where ForEach reads the payload.
int32_t BinaryQueue::ReadRecordLength(int64_t position, int64_t first, int64_t lastUnringed, int64_t last) {
    // A wrapped queue holds records from first to lastUnringed and from the area start to last.
    const int64_t partEnd = (last < first && position >= first) ? lastUnringed : last;
    if (position + 4 > partEnd) {
        throw BinaryQueueCorruptedError(
            fmt::format("Binary queue record at {} lies outside the queue. {}", position, GetDebugData()));
    }
    file.seekg(position);
    const int32_t length = BinaryReader(ReadExactly(file, 4)).ReadInt32();
    if (length < 0 || position + 4 + length > partEnd) {
        throw BinaryQueueCorruptedError(
            fmt::format("Binary queue record at {} has an invalid length {}. {}", position, length, GetDebugData()));
    }
    return length;
}

void BinaryQueue::ForEach(const std::function<void(BinaryReader&)>& callback) {
    int64_t position = firstElementStart;
    for (int64_t i = 0; i < elementCount; ++i) {
        if (Ringed() && position == lastUnringedElementEnd) {
            position = HeaderSize;
        }
        const int32_t length = ReadRecordLength(position, firstElementStart, lastUnringedElementEnd, lastElementEnd);
        const std::string payload = ReadExactly(file, length);
        BinaryReader reader(payload);
        callback(reader);
        // Advances by the stored length, so it does not matter how much of the record the callback
        // consumed.
        position += 4 + length;
    }
}

// Removes records by moving the head past them; their bytes stay until overwritten. With head 90,
// pre-wrap end 120, tail 70 and 30-byte records, removing one puts the head at 120. Removing two
// jumps to 40 and ends at 70, where head equals tail and the queue is empty.
void BinaryQueue::Dequeue(int32_t count) {
    if (elementCount < count) {
        throw std::out_of_range("You tried to dequeue more items than are in the binary queue.");
    }
    if (count < 0) {
        throw std::invalid_argument("You tried to dequeue negative number of events. This is not allowed.");
    }
    DequeueDebugData = GetDebugData() + " dequeueCount: " + std::to_string(count);

    // Work on copies so a damaged record leaves the queue as it was.
    int64_t first = firstElementStart;
    int64_t lastUnringed = lastUnringedElementEnd;
    for (int32_t i = 0; i < count; ++i) {
        if (lastElementEnd < first && first == lastUnringed) {
            first = HeaderSize;
            lastUnringed = lastElementEnd;
        }
        first += 4 + ReadRecordLength(first, first, lastUnringed, lastElementEnd);
    }
    firstElementStart = first;
    lastUnringedElementEnd = lastUnringed;
    elementCount -= count;
    WriteHeader();
}

void BinaryQueue::Delete() { std::filesystem::remove(filePath); }

bool BinaryQueue::Exists() const { return std::filesystem::exists(filePath); }

// Failed lookups are reported as text inside the result, so the corruption errors that include it
// can still be built.
std::string BinaryQueue::GetDebugData() const {
    std::string position;
    try {
        const auto offset = static_cast<int64_t>(file.tellg());
        // tellg can report failure as -1 without throwing; throwing here sends both cases through
        // the same handler.
        if (offset < 0) {
            throw std::ios_base::failure("the file position cannot be read");
        }
        position = std::to_string(offset);
    } catch (const std::exception& error) {
        // Without this the stream would keep its failed state and later reads and writes would
        // throw too.
        file.clear();
        position = ErrorText(error);
    }
    std::string fileSize;
    try {
        fileSize = Exists() ? std::to_string(std::filesystem::file_size(filePath)) : "no file";
    } catch (const std::exception& error) {
        fileSize = ErrorText(error);
    }
    return fmt::format("bufferSize: {} firstElementStart: {} lastUnringedElementEnd: {} lastElementEnd: {} "
                       "elementCount: {} file.Position: {} fileSize: {}",
                       bufferSize, firstElementStart, lastUnringedElementEnd, lastElementEnd, elementCount, position,
                       fileSize);
}

} // namespace Velmora

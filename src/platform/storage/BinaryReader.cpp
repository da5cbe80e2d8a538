/*
 * Decodes one record front to back: numeric reads go through ReadLittleEndian, which like
 * ReadString takes its bytes from ReadBytes, the one place that checks bounds and moves the
 * position. Fields must therefore be read in the order they were written.
 */
#include "platform/storage/BinaryReader.h"

#include <bit>
#include <stdexcept>

namespace Velmora {

uint64_t BinaryReader::ReadLittleEndian(size_t byteCount) {
    const std::string bytes = ReadBytes(byteCount);
    uint64_t value = 0;
    for (size_t i = 0; i < byteCount; ++i) {
        value |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[i])) << (8 * i);
    }
    return value;
}

uint8_t BinaryReader::ReadByte() { return static_cast<uint8_t>(ReadLittleEndian(1)); }

int32_t BinaryReader::ReadInt32() { return static_cast<int32_t>(static_cast<uint32_t>(ReadLittleEndian(4))); }

int64_t BinaryReader::ReadInt64() { return static_cast<int64_t>(ReadLittleEndian(8)); }

float BinaryReader::ReadSingle() { return std::bit_cast<float>(static_cast<uint32_t>(ReadLittleEndian(4))); }

double BinaryReader::ReadDouble() { return std::bit_cast<double>(ReadLittleEndian(8)); }

std::string BinaryReader::ReadBytes(size_t count) {
    // Comparing with what remains avoids a sum that could wrap; a refused read leaves the position
    // where it was.
    if (count > Remaining()) {
        throw std::out_of_range("Unable to read beyond the end of the stream.");
    }
    std::string bytes(data.substr(position, count));
    position += count;
    return bytes;
}

std::string BinaryReader::ReadString() {
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        // Five groups of seven bits cover a uint32, so a sixth byte is refused. The bytes AC 02
        // give 0x2C | 2 << 7 = 300.
        if (shift > 28) {
            throw std::out_of_range("Too many bytes in what should have been a 7-bit encoded integer.");
        }
        const uint8_t part = ReadByte();
        length |= static_cast<uint32_t>(part & 0x7f) << shift;
        if ((part & 0x80) == 0) {
            break;
        }
    }
    return ReadBytes(length);
}

} // namespace Velmora

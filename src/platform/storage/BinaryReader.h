#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Velmora {

// Reads little-endian values from one record's bytes; reading past the end throws std::out_of_range, so a
// damaged record never reads a neighbour's bytes.
class BinaryReader {
public:
    explicit BinaryReader(std::string_view data) : data(data) {}

    uint8_t ReadByte();
    bool ReadBoolean() { return ReadByte() != 0; }
    int32_t ReadInt32();
    int64_t ReadInt64();
    float ReadSingle();
    double ReadDouble();
    std::string ReadBytes(size_t count);
    // UTF-8 bytes behind their count as a 7-bit variable-length integer, low groups first.
    std::string ReadString();

    size_t Remaining() const { return data.size() - position; }

private:
    uint64_t ReadLittleEndian(size_t byteCount);

    std::string_view data;
    size_t position = 0;
};

} // namespace Velmora

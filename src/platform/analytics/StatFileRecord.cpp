/*
 * Turns event records into queue-file bytes and back. Encode writes the current form only, a
 * version byte and the JSON text, while Decode branches on the version byte and reads older
 * records field by field. The reader moves on with each read, so the order of the reads is the
 * file format itself.
 */
#include "platform/analytics/StatFileRecord.h"

#include <cmath>

#include "lib/TextForms.h"
#include "platform/storage/Decimal.h"

namespace Velmora::StatFileRecord {

namespace {

// The byte count as a 7-bit variable-length integer, low groups first, then the bytes.
void AppendString(std::string& out, const std::string& text) {
    // A set high bit says that another byte follows. A count of 300 gives 0xAC (its low seven
    // bits, 0x2C, plus the high bit) and then 0x02; an empty text gives a single 0.
    for (auto count = static_cast<uint32_t>(text.size());; count >>= 7) {
        if (count < 0x80) {
            out.push_back(static_cast<char>(count));
            break;
        }
        out.push_back(static_cast<char>((count & 0x7f) | 0x80));
    }
    out += text;
}

// One byte 1 and a string, or any other byte for null.
OptionalText ReadOptionalString(BinaryReader& reader) {
    if (reader.ReadByte() != 1)
        return std::nullopt;
    return reader.ReadString();
}

uint32_t ReadUInt32(BinaryReader& reader) { return static_cast<uint32_t>(reader.ReadInt32()); }

// Low, middle and high 32-bit parts of the 96-bit integer, then the flags: scale in bits 16 to 23, sign in bit 31.
Lib::Json ReadDecimal(BinaryReader& reader) {
    const uint32_t low = ReadUInt32(reader);
    const uint32_t middle = ReadUInt32(reader);
    const uint32_t high = ReadUInt32(reader);
    const uint32_t flags = ReadUInt32(reader);
    Decimal value;
    // The value is the integer divided by ten to the power of the scale: 12345 with scale 2 is
    // 123.45. Going through text keeps the digits out of floating point until the JSON reader
    // takes them.
    value.Mantissa =
        (static_cast<unsigned __int128>(high) << 64) | (static_cast<unsigned __int128>(middle) << 32) | low;
    value.Scale = static_cast<int>((flags >> 16) & 0xff);
    value.Negative = (flags >> 31) != 0;
    if (value.Scale > 28)
        throw std::invalid_argument("A stored decimal has a scale above 28");
    return Lib::ParseJsonOrThrow(value.ToString());
}

// A float as the shortest text that reads back to it, so 0.1f stays 0.1 rather than 0.100000001490116.
Lib::Json FloatJson(float value) {
    if (!std::isfinite(value))
        return Lib::Json(static_cast<double>(value));
    return Lib::Json(std::stod(Lib::FormatShortest(value)));
}

Lib::Json ReadTaggedValue(BinaryReader& reader) {
    switch (static_cast<ByteType>(reader.ReadByte())) {
    case ByteType::Null: return nullptr;
    case ByteType::Int: return reader.ReadInt32();
    case ByteType::Float: return FloatJson(reader.ReadSingle());
    case ByteType::Double: return reader.ReadDouble();
    case ByteType::Decimal: return ReadDecimal(reader);
    case ByteType::Long: return reader.ReadInt64();
    case ByteType::Byte: return reader.ReadByte();
    case ByteType::Bool: return reader.ReadBoolean();
    case ByteType::String:
    default: return reader.ReadString();
    }
}

} // namespace

std::string Encode(const Stat& stat) {
    const std::string& json = stat.Json();
    std::string record;
    // One version byte plus at most five length bytes, as a 32-bit count takes seven bits per
    // byte.
    record.reserve(json.size() + 6);
    record.push_back(static_cast<char>(CurrentVersion));
    AppendString(record, json);
    return record;
}

Stat Decode(BinaryReader& reader) {
    const uint8_t version = reader.ReadByte();
    if (version >= CurrentVersion)
        return Stat::FromJson(reader.ReadString());
    Stat stat;
    // A version 0 record is the version byte alone and gives a record with default members.
    if (version == 0)
        return stat;
    stat.Type = reader.ReadByte();
    stat.Name = reader.ReadString();
    stat.AppVersion = reader.ReadString();
    const int32_t count = reader.ReadInt32();
    if (count > 0) {
        Lib::Json payload = Lib::Json::object();
        for (int32_t i = 0; i < count; ++i) {
            // Read in a statement of its own: in one assignment the right side would be evaluated
            // first, so the value would be read before its key.
            std::string key = reader.ReadString();
            payload[std::move(key)] = version >= 6 ? ReadTaggedValue(reader) : Lib::Json(reader.ReadString());
        }
        stat.Payload = std::move(payload);
    }
    stat.CreatedAt = reader.ReadString();
    // Each version added fields after those of the one before, so an older record stops earlier
    // and the remaining members keep their defaults; a version 4 record, for example, has Id 0.
    if (version >= 2)
        stat.Offline = reader.ReadBoolean();
    if (version >= 3)
        stat.SessionNumber = reader.ReadInt32();
    if (version >= 4) {
        stat.GameType = ReadOptionalString(reader);
        stat.ScreenName = ReadOptionalString(reader);
        stat.ArgumentType = ReadOptionalString(reader);
        stat.ArgumentValue = ReadOptionalString(reader);
        stat.Subgame = ReadOptionalString(reader);
    }
    if (version >= 5)
        stat.Id = reader.ReadInt32();
    return stat;
}

} // namespace Velmora::StatFileRecord

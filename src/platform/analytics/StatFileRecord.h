#pragma once

#include <cstdint>
#include <string>

#include "platform/analytics/Stat.h"
#include "platform/storage/BinaryReader.h"

namespace Velmora {

// One event as a record of the event log's queue file. The first byte is the record's version: 7, the one
// written, is the JSON text as a length-prefixed string; versions 0 to 6, written by earlier releases, are
// fields in a fixed order and are only read.
namespace StatFileRecord {

constexpr uint8_t CurrentVersion = 7;

// Tags of the typed payload values of version 6; any other tag is followed by a string.
enum class ByteType : uint8_t {
    Null = 0,
    Int = 1,
    Float = 2,
    Double = 3,
    Decimal = 4,
    String = 5,
    Long = 6,
    Byte = 7,
    Bool = 8
};

// Throws UnwritableStatError as Stat::Json does.
std::string Encode(const Stat& stat);
// Throws for bytes that are no record of any version (std::out_of_range when they end too soon).
Stat Decode(BinaryReader& reader);

} // namespace StatFileRecord

} // namespace Velmora

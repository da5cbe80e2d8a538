/*
 * Checks the two written forms of a logged event: the JSON text a Stat gives, and the file record
 * that StatFileRecord decodes from versions 0 to 7 and encodes as version 7. The older versions
 * have no encoder here, so Bytes puts their records together field by field and Decode reads them
 * back through a BinaryReader. The record tests compare mainly through Stat::Json, so they lean on
 * the JSON tests above them. The last tests feed in odd counts and damaged bytes and expect a null
 * payload or an exception.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/analytics/StatFileRecord.h"

namespace Velmora {
namespace {

// Builds record bytes by hand, as earlier releases wrote them.
class Bytes {
public:
    Bytes& Byte(uint8_t value) {
        data.push_back(static_cast<char>(value));
        return *this;
    }
    // The cast to unsigned keeps the two's complement bits, so -7 goes out as F9 FF FF FF.
    Bytes& Int32(int32_t value) { return LittleEndian(static_cast<uint32_t>(value), 4); }
    Bytes& Int64(int64_t value) { return LittleEndian(static_cast<uint64_t>(value), 8); }
    Bytes& Single(float value) { return LittleEndian(std::bit_cast<uint32_t>(value), 4); }
    Bytes& Double(double value) { return LittleEndian(std::bit_cast<uint64_t>(value), 8); }
    // Lengths below 128 take one byte.
    Bytes& String(std::string_view text) {
        // The cast keeps only the low eight bits, and a set high bit means that another length
        // byte follows, so text of 128 bytes or more cannot be built here. The timestamps take 28.
        Byte(static_cast<uint8_t>(text.size()));
        data += text;
        return *this;
    }
    Bytes& Present(std::string_view text) { return Byte(1).String(text); }
    Bytes& Absent() { return Byte(0); }
    const std::string& Data() const { return data; }

private:
    // Shifts out count bytes, lowest first: 12345 is 0x3039 and goes out as 39 30 00 00.
    Bytes& LittleEndian(uint64_t value, int count) {
        for (int i = 0; i < count; ++i)
            Byte(static_cast<uint8_t>(value >> (8 * i)));
        return *this;
    }
    std::string data;
};

Stat Decode(const std::string& bytes) {
    BinaryReader reader(bytes);
    return StatFileRecord::Decode(reader);
}

// Subgame stays unset, so one null stands between filled members. The payload keys are not in
// alphabetical order, moves before draw, so sorting them would show up in the comparison.
Stat FullStat() {
    Stat stat;
    stat.Id = 7;
    stat.Name = "Game_Start";
    stat.GameType = "klondike";
    stat.ScreenName = "Game";
    stat.ArgumentType = "stage";
    stat.ArgumentValue = "3";
    stat.Payload = Lib::Json{{"moves", 12}, {"draw", "three"}};
    stat.CreatedAt = "2026-01-01T00:00:00.0000000Z";
    stat.AppVersion = "1.2.3";
    stat.Offline = true;
    stat.SessionNumber = 4;
    return stat;
}

TEST(StatTest, JsonHasEveryMemberInOrderCompactWithNulls) {
    EXPECT_EQ(FullStat().Json(),
              R"({"id":7,"name":"Game_Start","game_type":"klondike","screen_name":"Game","argument_type":"stage",)"
              R"("argument_value":"3","subgame":null,"payload":{"moves":12,"draw":"three"},)"
              R"("created_at":"2026-01-01T00:00:00.0000000Z","app_version":"1.2.3","offline":true,"session_id":4})");
    EXPECT_EQ(Stat().Json(), R"({"id":0,"name":null,"game_type":null,"screen_name":null,"argument_type":null,)"
                             R"("argument_value":null,"subgame":null,"payload":null,"created_at":null,)"
                             R"("app_version":null,"offline":false,"session_id":0})");
}

TEST(StatTest, PayloadKeysAndValuesAreEscaped) {
    Stat stat;
    stat.Payload = Lib::Json{{"say \"hi\"\n", "back\\slash \x01 \xC3\xA9"}};
    const std::string json = stat.Json();
    // The search text ends before the two UTF-8 bytes of the last character, so this line leaves
    // open how they are written; the parse below checks that the value comes back unchanged.
    EXPECT_NE(json.find(R"("payload":{"say \"hi\"\n":"back\\slash \u0001 )"), std::string::npos) << json;
    EXPECT_EQ(Lib::ParseJsonOrThrow(json).at("payload"), *stat.Payload);
}

TEST(StatTest, PayloadNestedBeyondWhatTheReaderTakesIsUnwritable) {
    const auto nested = [](int levels) {
        Lib::Json value = 1;
        for (int i = 0; i < levels; ++i)
            value = Lib::Json::array({value});
        return Lib::Json{{"deep", value}};
    };
    Stat fits;
    // Two levels come on top of the arrays: the payload object that holds deep, and the record
    // object around it. With MaxJsonDepth - 2 arrays the whole text is just at the limit; one more
    // array goes over it.
    fits.Payload = nested(Lib::MaxJsonDepth - 2);
    EXPECT_NO_THROW(Stat::FromJson(fits.Json()));
    Stat tooDeep;
    tooDeep.Payload = nested(Lib::MaxJsonDepth - 1);
    EXPECT_THROW(tooDeep.Json(), UnwritableStatError);
}

TEST(StatFileRecordTest, CurrentFormIsVersionByteAndLengthPrefixedJson) {
    const Stat stat = FullStat();
    const std::string record = StatFileRecord::Encode(stat);
    const std::string& json = stat.Json();
    // The prefix built below has exactly two length bytes, which is right for sizes from 128 to
    // 16383. A size of 300, for example, gives 0xAC and then 0x02.
    ASSERT_GE(json.size(), 128u);
    // The length takes two 7-bit groups, low first, the first with its high bit set.
    const std::string prefix = {char(7), char(0x80 | (json.size() & 0x7f)), char(json.size() >> 7)};
    EXPECT_EQ(record, prefix + json);

    const Stat decoded = Decode(record);
    EXPECT_EQ(decoded.Json(), json);
    EXPECT_EQ(decoded.Id, 7);
    EXPECT_EQ(decoded.Name, "Game_Start");
    EXPECT_EQ(decoded.Subgame, std::nullopt);
    EXPECT_EQ(decoded.Payload, stat.Payload);
    EXPECT_TRUE(decoded.Offline);
    EXPECT_EQ(decoded.SessionNumber, 4);
    EXPECT_FALSE(decoded.WarningEvent);
}

TEST(StatFileRecordTest, VersionZeroIsAnEmptyRecord) {
    EXPECT_EQ(Decode(Bytes().Byte(0).Data()).Json(), Stat().Json());
}

// Version 1's fields: type, name, app version, payload pairs of strings, created-at.
Bytes VersionOne(uint8_t version) {
    // The version is a parameter because versions 2 to 5 begin with these same fields and add
    // theirs at the end, so their cases append to this result. The 3 is the type.
    Bytes bytes;
    bytes.Byte(version).Byte(3).String("Level_Won").String("0.9").Int32(2);
    bytes.String("score").String("120").String("time").String("33");
    bytes.String("2020-02-03T04:05:06.0000000Z");
    return bytes;
}

// Name also becomes the suffix of the test's name, so it must be unique and hold only letters,
// digits and underscores. Json is the text expected once Build's bytes are decoded.
struct LegacyCase {
    const char* Name;
    std::function<Bytes()> Build;
    const char* Json;
};

class LegacyRecordTest : public testing::TestWithParam<LegacyCase> {};

TEST_P(LegacyRecordTest, DecodesToTheRecordItHeld) {
    const Stat stat = Decode(GetParam().Build().Data());
    EXPECT_EQ(stat.Json(), GetParam().Json);
    // The type has no member in the JSON, so it needs a check of its own; each case writes 3.
    EXPECT_EQ(stat.Type, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, LegacyRecordTest,
    testing::Values(
        LegacyCase{
            "V1", [] { return VersionOne(1); },
            R"({"id":0,"name":"Level_Won","game_type":null,"screen_name":null,"argument_type":null,)"
            R"("argument_value":null,"subgame":null,"payload":{"score":"120","time":"33"},)"
            R"("created_at":"2020-02-03T04:05:06.0000000Z","app_version":"0.9","offline":false,"session_id":0})"},
        LegacyCase{"V2AddsOffline", [] { return VersionOne(2).Byte(1); },
                   R"({"id":0,"name":"Level_Won","game_type":null,"screen_name":null,"argument_type":null,)"
                   R"("argument_value":null,"subgame":null,"payload":{"score":"120","time":"33"},)"
                   R"("created_at":"2020-02-03T04:05:06.0000000Z","app_version":"0.9","offline":true,"session_id":0})"},
        LegacyCase{
            "V3AddsSession", [] { return VersionOne(3).Byte(0).Int32(12); },
            R"({"id":0,"name":"Level_Won","game_type":null,"screen_name":null,"argument_type":null,)"
            R"("argument_value":null,"subgame":null,"payload":{"score":"120","time":"33"},)"
            R"("created_at":"2020-02-03T04:05:06.0000000Z","app_version":"0.9","offline":false,"session_id":12})"},
        LegacyCase{
            "V4AddsOptionalTexts",
            [] {
                // After offline and session come game type, screen name, argument type, argument
                // value and subgame. The argument value has the marker 2 instead of 0 or 1 and is
                // read as absent, with no text after it.
                return VersionOne(4)
                    .Byte(1)
                    .Int32(12)
                    .Present("klondike")
                    .Absent()
                    .Present("stage")
                    .Byte(2)
                    .Present("daily");
            },
            R"({"id":0,"name":"Level_Won","game_type":"klondike","screen_name":null,"argument_type":"stage",)"
            R"("argument_value":null,"subgame":"daily","payload":{"score":"120","time":"33"},)"
            R"("created_at":"2020-02-03T04:05:06.0000000Z","app_version":"0.9","offline":true,"session_id":12})"},
        LegacyCase{
            "V5AddsIdWithTextValues",
            [] { return VersionOne(5).Byte(0).Int32(2).Absent().Present("Game").Absent().Absent().Absent().Int32(41); },
            R"({"id":41,"name":"Level_Won","game_type":null,"screen_name":"Game","argument_type":null,)"
            R"("argument_value":null,"subgame":null,"payload":{"score":"120","time":"33"},)"
            R"("created_at":"2020-02-03T04:05:06.0000000Z","app_version":"0.9","offline":false,"session_id":2})"},
        LegacyCase{"V6TagsEachValue",
                   [] {
                       Bytes bytes;
                       // In this version a tag byte after each key says how its value is stored.
                       // Ten pairs follow, so the count has to change when a pair is added or
                       // removed.
                       bytes.Byte(6).Byte(3).String("Shop").String("1.0").Int32(10);
                       bytes.String("null").Byte(0);
                       bytes.String("int").Byte(1).Int32(-7);
                       // The expected 0.1 needs the shortest digits of a single; widened to a
                       // double first, the value would read 0.10000000149011612.
                       bytes.String("float").Byte(2).Single(0.1f);
                       bytes.String("double").Byte(3).Double(2.5);
                       // 12.345 negated: 12345 with scale 3 and the sign bit.
                       bytes.String("decimal").Byte(4).Int32(12345).Int32(0).Int32(0).Int32(int32_t(0x80030000u));
                       bytes.String("text").Byte(5).String("s");
                       bytes.String("long").Byte(6).Int64(int64_t{1} << 40);
                       bytes.String("byte").Byte(7).Byte(200);
                       bytes.String("bool").Byte(8).Byte(1);
                       // A tag with no type of its own, here 42, is read as text.
                       bytes.String("other").Byte(42).String("as text");
                       bytes.String("2021-01-01T00:00:00.0000000Z").Byte(0).Int32(1);
                       bytes.Absent().Absent().Absent().Absent().Absent().Int32(99);
                       return bytes;
                   },
                   R"({"id":99,"name":"Shop","game_type":null,"screen_name":null,"argument_type":null,)"
                   R"("argument_value":null,"subgame":null,"payload":{"null":null,"int":-7,"float":0.1,)"
                   R"("double":2.5,"decimal":-12.345,"text":"s","long":1099511627776,"byte":200,"bool":true,)"
                   R"("other":"as text"},"created_at":"2021-01-01T00:00:00.0000000Z","app_version":"1.0",)"
                   R"("offline":false,"session_id":1})"}),
    [](const testing::TestParamInfo<LegacyCase>& info) { return info.param.Name; });

TEST(StatFileRecordTest, PayloadCountOfZeroOrLessLeavesPayloadNull) {
    for (const int32_t count : {0, -3}) {
        Bytes bytes;
        // No pairs follow the count, so the next string must be read as created-at. Taking -3 as
        // an unsigned count would run past the end of the record.
        bytes.Byte(1).Byte(0).String("E").String("1").Int32(count).String("2020-01-01T00:00:00.0000000Z");
        EXPECT_EQ(Decode(bytes.Data()).Payload, std::nullopt) << count;
    }
}

TEST(StatFileRecordTest, DamagedRecordsThrow) {
    const std::string full = VersionOne(1).Data();
    // Cuts the 28-byte timestamp to 25 bytes, so its length byte promises more than is left.
    EXPECT_THROW(Decode(full.substr(0, full.size() - 3)), std::out_of_range);
    EXPECT_THROW(Decode(Bytes().Byte(7).String("{\"id\":").Data()), std::exception);
    EXPECT_THROW(Decode(Bytes().Byte(7).String("[1,2]").Data()), std::exception);
    EXPECT_THROW(Decode(""), std::out_of_range);
    // A decimal scale beyond 28 does not exist.
    Bytes badDecimal;
    badDecimal.Byte(6).Byte(0).String("E").String("1").Int32(1).String("d").Byte(4).Int32(1).Int32(0).Int32(0);
    // The scale lies from bit 16 up in the decimal's last word. The rest of the record is
    // complete, so only the scale can make the decoding fail.
    badDecimal.Int32(29 << 16).String("2020-01-01T00:00:00.0000000Z").Byte(0).Int32(0);
    badDecimal.Absent().Absent().Absent().Absent().Absent().Int32(1);
    EXPECT_THROW(Decode(badDecimal.Data()), std::invalid_argument);
}

} // namespace
} // namespace Velmora

/*
 * Checks BinaryQueue, a first-in first-out store of byte records in one file, by comparing the
 * file's bytes, its header and the records read back. A 40-byte header holds five 64-bit numbers:
 * buffer size, head, wrap end, tail and count. The ring area behind it runs from offset 40 to 40 +
 * buffer size, and a record takes 4 length bytes plus its payload. A record that misses the area's
 * end goes to its start, and an area that is too full doubles. The tests call Initialize before
 * adding or removing records.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "platform/storage/BinaryQueue.h"

namespace Velmora {
namespace {

using Header = std::array<int64_t, 5>;

// Records whose first byte tells them apart; need = size + 4 bytes of ring each.
std::string Record(uint8_t index, size_t size) {
    std::string bytes(size, 'x');
    // The size must be at least 1, since the first byte is overwritten with the index.
    bytes[0] = static_cast<char>(index);
    return bytes;
}

class BinaryQueueTest : public testing::Test {
protected:
    // SOLITAIRE_DATA_DIR must be set, as a std::string cannot be built from a null pointer. Each
    // test uses this same path, so loops that need a new file remove the old one first.
    const std::string path = std::string(std::getenv("SOLITAIRE_DATA_DIR")) + "/queue";

    // Uses its own stream, often while the queue is still open, so it sees only what the queue has
    // written out. Bytes that cannot be read stay zero.
    Header ReadHeader() const {
        std::ifstream in(path, std::ios::binary);
        std::array<char, 40> bytes{};
        in.read(bytes.data(), bytes.size());
        BinaryReader reader(std::string_view(bytes.data(), bytes.size()));
        Header header{};
        for (auto& field : header) {
            field = reader.ReadInt64();
        }
        return header;
    }

    std::string BytesAt(int64_t offset, size_t count) const {
        std::ifstream in(path, std::ios::binary);
        in.seekg(offset);
        std::string bytes(count, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(count));
        return bytes;
    }

    // Writes the lowest byte first and leaves the rest of the file alone. Header field i lies at
    // offset 8 * i.
    void Patch(int64_t offset, int64_t value, size_t size) const {
        std::fstream out(path, std::ios::in | std::ios::out | std::ios::binary);
        out.seekp(offset);
        for (size_t i = 0; i < size; ++i) {
            out.put(static_cast<char>((static_cast<uint64_t>(value) >> (8 * i)) & 0xff));
        }
    }

    static std::vector<int> Indices(BinaryQueue& queue) {
        std::vector<int> indices;
        queue.ForEach([&](BinaryReader& reader) {
            indices.push_back(reader.ReadByte());
            reader.ReadBytes(reader.Remaining());
        });
        return indices;
    }

    static void AddRecords(BinaryQueue& queue, int from, int to, size_t size) {
        for (int i = from; i < to; ++i) {
            queue.Add(Record(static_cast<uint8_t>(i), size));
        }
    }
};

TEST_F(BinaryQueueTest, NewFileIsZeroFilledAreaBehindHeader) {
    BinaryQueue queue(true, path);
    queue.Initialize();
    EXPECT_EQ(std::filesystem::file_size(path), 102440u);
    EXPECT_EQ(ReadHeader(), (Header{102400, 40, 40, 40, 0}));
    EXPECT_EQ(BytesAt(102439, 1), std::string(1, '\0'));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_EQ(queue.InitialDebugData, "bufferSize: 102400 firstElementStart: 40 lastUnringedElementEnd: 40 "
                                      "lastElementEnd: 40 elementCount: 0 file.Position: 40 fileSize: 102440");
}

TEST_F(BinaryQueueTest, AddWritesLengthThenPayload) {
    BinaryQueue queue(true, path);
    queue.Initialize();
    queue.Add("abcdef");
    EXPECT_EQ(BytesAt(40, 10), std::string("\x06\0\0\0abcdef", 10));
    EXPECT_EQ(ReadHeader(), (Header{102400, 40, 50, 50, 1}));
    EXPECT_EQ(queue.UsedBytes(), 10);
}

// Three removals put the head at 40 + 3 * 10240 = 30760. Record 9 ends exactly at the area end,
// which still counts as fitting. Record 10 goes to 40 and ends at 10280, with its first payload
// byte at 44. The used bytes are two pieces, 71680 up to the area end and 10240 at its start.
TEST_F(BinaryQueueTest, RecordThatMissesTheTailWrapsToTheAreaStart) {
    BinaryQueue queue(true, path);
    queue.Initialize();
    AddRecords(queue, 0, 9, 10236); // 9 x 10240 bytes: 92160 used
    queue.Dequeue(3);
    AddRecords(queue, 9, 10, 10236); // fills the area up to 102440 exactly
    EXPECT_FALSE(queue.Ringed());
    AddRecords(queue, 10, 11, 10236);
    EXPECT_TRUE(queue.Ringed());
    EXPECT_EQ(ReadHeader(), (Header{102400, 30760, 102440, 10280, 8}));
    EXPECT_EQ(BytesAt(44, 1), std::string(1, '\x0a'));
    EXPECT_EQ(queue.UsedBytes(), 10280 + 102400 - 30760);
    EXPECT_EQ(Indices(queue), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10}));
}

// Record 9 ends at 92200 + 9004 = 101204, so the 5004 bytes of record 10 do not fit before 102440
// and go to 40. Removing seven records brings the head to 101204, the wrap end, where it stays.
// The next removal continues from 40 and passes record 10, which gives 5044; with the records in
// one piece again, wrap end and tail are equal.
TEST_F(BinaryQueueTest, RecordAfterTheTailWasteWrapsWhenItFitsBeforeTheHead) {
    BinaryQueue queue(true, path);
    queue.Initialize();
    AddRecords(queue, 0, 9, 10236);
    queue.Dequeue(3);
    AddRecords(queue, 9, 10, 9000); // leaves 1240 unusable bytes before the area end
    AddRecords(queue, 10, 11, 5000);
    EXPECT_EQ(ReadHeader(), (Header{102400, 30760, 92200 + 9004, 40 + 5004, 8}));
    EXPECT_EQ(Indices(queue), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10}));
    queue.Dequeue(7);
    EXPECT_EQ(ReadHeader(), (Header{102400, 101204, 101204, 5044, 1})) << "the head moves on at the next removal";
    EXPECT_EQ(Indices(queue), (std::vector<int>{10}));
    queue.Add("abc");
    queue.Dequeue(1);
    EXPECT_EQ(ReadHeader(), (Header{102400, 5044, 5051, 5051, 1})) << "the head moved to the area start";
    EXPECT_FALSE(queue.Ringed());
}

// The tenth record would bring the used bytes to 102400, the whole area, and that is already
// enough to double it.
TEST_F(BinaryQueueTest, FullUnwrappedQueueDoublesAndWritesAtTheEnd) {
    BinaryQueue queue(true, path);
    queue.Initialize();
    AddRecords(queue, 0, 10, 10236);
    EXPECT_EQ(ReadHeader(), (Header{204800, 40, 102440, 102440, 10}));
    EXPECT_EQ(std::filesystem::file_size(path), 204840u);
    EXPECT_EQ(queue.TotalFileSize(), 204840);
}

// Records 10 and 11 lie from 40 to 20520, before the head. After the doubling they must follow
// record 9, so they move to the old area end: 102440 + 20480 = 122920, and record 12 ends at
// 133160.
TEST_F(BinaryQueueTest, FullWrappedQueueDoublesAndMovesWrappedRecordsBehind) {
    BinaryQueue queue(true, path);
    queue.Initialize();
    AddRecords(queue, 0, 9, 10236);
    queue.Dequeue(3);
    AddRecords(queue, 9, 12, 10236); // 10 and 11 wrap to the area start; 92160 used
    ASSERT_TRUE(queue.Ringed());
    AddRecords(queue, 12, 13, 10236);
    EXPECT_FALSE(queue.Ringed());
    EXPECT_EQ(ReadHeader(), (Header{204800, 30760, 133160, 133160, 10}));
    EXPECT_EQ(Indices(queue), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST_F(BinaryQueueTest, EmptiedQueueKeepsItsOffsetsAndRecordsSurviveReopening) {
    {
        BinaryQueue queue(false, path);
        queue.Initialize();
        AddRecords(queue, 0, 3, 20);
        queue.Dequeue(1);
    }
    BinaryQueue reopened(true, path);
    reopened.Initialize();
    EXPECT_EQ(Indices(reopened), (std::vector<int>{1, 2}));
    reopened.Dequeue(2);
    // 40 + 3 * 24 = 112: head and tail stay where they met instead of going back to 40.
    EXPECT_EQ(ReadHeader(), (Header{102400, 112, 112, 112, 0}));
}

TEST_F(BinaryQueueTest, DequeueZeroOnlyRewritesTheHeaderAndRecordsTheDump) {
    BinaryQueue queue(true, path);
    queue.Initialize();
    queue.Add("abc");
    queue.Dequeue(0);
    EXPECT_EQ(ReadHeader(), (Header{102400, 40, 47, 47, 1}));
    EXPECT_EQ(queue.DequeueDebugData, "bufferSize: 102400 firstElementStart: 40 lastUnringedElementEnd: 47 "
                                      "lastElementEnd: 47 elementCount: 1 file.Position: 40 fileSize: 102440 "
                                      "dequeueCount: 0");
}

TEST_F(BinaryQueueTest, DequeueRejectsTooManyBeforeNegative) {
    BinaryQueue queue(true, path);
    queue.Initialize();
    queue.Add("abc");
    try {
        queue.Dequeue(2);
        FAIL();
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "You tried to dequeue more items than are in the binary queue.");
    }
    try {
        queue.Dequeue(-1);
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "You tried to dequeue negative number of events. This is not allowed.");
    }
    // Neither refused call changed the header: it still counts the one record of 4 + 3 bytes.
    EXPECT_EQ(ReadHeader(), (Header{102400, 40, 47, 47, 1}));
}

TEST_F(BinaryQueueTest, DebugDataReportsMissingFileAndUnopenedStream) {
    const BinaryQueue queue(true, path);
    const std::string dump = queue.GetDebugData();
    // Searching backwards from position 0 can match only at the start, so this is a prefix check
    // that leaves the text after std:: open.
    EXPECT_EQ(dump.rfind("bufferSize: 102400 firstElementStart: 40 lastUnringedElementEnd: 40 lastElementEnd: 40 "
                         "elementCount: 0 file.Position: std::",
                         0),
              0u)
        << dump;
    EXPECT_TRUE(dump.ends_with(" fileSize: no file")) << dump;
}

TEST_F(BinaryQueueTest, RecordTooLargeForOneDoublingIsRefusedAndTheQueueStaysUsable) {
    BinaryQueue queue(true, path);
    queue.Initialize();
    // With its length the record needs 300004 bytes, more than the 204800 that one doubling gives.
    EXPECT_THROW(queue.Add(std::string(300000, 'a')), std::length_error);
    queue.Add("abc");
    EXPECT_EQ(queue.UsedBytes(), 7);
}

// Positive steps add a record of that many bytes, negative ones dequeue that many records.
struct AddSequence {
    const char* Name;
    std::vector<int> Steps;
};

// In the first row the head reaches the wrap end at 100056 while 90012 bytes are in use at the
// area start; the last record needs 20004 more, so the area must double. In the second, 102380
// wrapped bytes move behind 102440 and end at 204820. Only 20 bytes remain before the new area end
// at 204840, so the last record, 100 bytes with its length, has to wrap again.
TEST_F(BinaryQueueTest, RecordsThatFitAfterOneDoublingAreTakenInOrder) {
    const AddSequence cases[] = {
        {"head at the wrap point when the area must grow",
         {30000, 30000, -2, 10000, 30000, 30000, -2, 30000, 30000, 20000}},
        {"small record right after the doubling of a wrapped queue", {51196, 51186, -1, 6, -1, 102376, 96}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::filesystem::remove(path);
        BinaryQueue queue(true, path);
        queue.Initialize();
        std::deque<std::pair<int, size_t>> expected;
        int next = 0;
        for (const int step : c.Steps) {
            if (step < 0) {
                queue.Dequeue(-step);
                expected.erase(expected.begin(), expected.begin() + -step);
                continue;
            }
            ASSERT_NO_THROW(queue.Add(Record(static_cast<uint8_t>(next), static_cast<size_t>(step)))) << step;
            expected.emplace_back(next++, static_cast<size_t>(step));
        }
        std::vector<std::pair<int, size_t>> visited;
        queue.ForEach([&](BinaryReader& reader) {
            const size_t size = reader.Remaining();
            visited.emplace_back(reader.ReadByte(), size);
            reader.ReadBytes(reader.Remaining());
        });
        EXPECT_EQ(visited, std::vector(expected.begin(), expected.end()));
    }
}

// Event-sized records added one by one and removed in uploads of up to 50, with the file reopened now and then,
// against a plain deque: every record is taken and comes back in order. Before the placement after a doubling
// was mended, seeds 10 and 86 had a record refused.
TEST_F(BinaryQueueTest, RandomAddsUploadsAndReopeningsMatchADeque) {
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        SCOPED_TRACE(seed);
        std::filesystem::remove(path);
        std::mt19937 random(seed);
        std::deque<std::string> model;
        auto queue = std::make_unique<BinaryQueue>(seed % 2 == 0, path);
        queue->Initialize();
        for (uint32_t step = 0; step < 3000; ++step) {
            // Out of 100 rolls, 95 add a record, 4 remove up to 50 and 1 reopens the file. About
            // 0.95 records come and at most 1.02 go per step on average, so the queue does not
            // just grow.
            const uint32_t roll = random() % 100;
            if (roll < 95) {
                std::string record = std::to_string(step) + ":";
                record.resize(100 + random() % 4000, 'e');
                ASSERT_NO_THROW(queue->Add(record)) << "step " << step << " " << queue->GetDebugData();
                model.push_back(std::move(record));
            } else if (roll < 99) {
                // Capped at the model's size because Dequeue throws when asked for too many; an
                // empty model gives 0, which is allowed.
                const auto count = static_cast<int32_t>(std::min<size_t>(model.size(), 1 + random() % 50));
                queue->Dequeue(count);
                model.erase(model.begin(), model.begin() + count);
            } else {
                // The assignment destroys the old queue before Initialize opens the file for the
                // new one.
                queue = std::make_unique<BinaryQueue>(seed % 2 == 0, path);
                queue->Initialize();
            }
        }
        std::vector<std::string> stored;
        queue->ForEach([&](BinaryReader& reader) { stored.push_back(reader.ReadBytes(reader.Remaining())); });
        ASSERT_EQ(stored, std::vector(model.begin(), model.end()));
    }
}

TEST_F(BinaryQueueTest, AreaBeyondTheCapIsCorruptAndNeverGrownInto) {
    {
        BinaryQueue queue(true, path);
        queue.Initialize();
        queue.Add("abc");
    }
    // A sparse file that claims a gigabyte area.
    Patch(0, int64_t{1} << 30, 8);
    // The file is stretched to the claimed size, so header and file agree and the cap alone makes
    // the area corrupt.
    std::filesystem::resize_file(path, 40 + (uint64_t{1} << 30));
    BinaryQueue planted(true, path);
    EXPECT_THROW(planted.Initialize(), BinaryQueueCorruptedError);

    // An area at the cap that is nearly full refuses the record rather than doubling.
    constexpr int64_t cap = BinaryQueue::MaxBufferSize;
    Patch(0, cap, 8);
    // Wrap end and tail stand 8 bytes before the area end and the head is at 40, so neither end
    // has room for 104 bytes. The unchanged file size shows that the refusal left the area as it
    // was.
    Patch(16, 40 + cap - 8, 8);
    Patch(24, 40 + cap - 8, 8);
    std::filesystem::resize_file(path, 40 + cap);
    BinaryQueue full(true, path);
    full.Initialize();
    EXPECT_THROW(full.Add(std::string(100, 'x')), std::length_error);
    EXPECT_EQ(std::filesystem::file_size(path), static_cast<uintmax_t>(40 + cap));
}

struct HeaderDamage {
    const char* Name;
    int64_t Offset;
    int64_t Value;
};

// Each row damages one field of the valid header {102400, 40, 112, 112, 3}. A record takes at
// least 4 bytes, so 1000 of them cannot lie in 72 used bytes. The last two rows aim at the
// arithmetic of the checks: INT64_MAX + 40 overflows, and 4 * 2^62 is 2^64, which wraps to 0 in 64
// bits.
TEST_F(BinaryQueueTest, DamagedHeaderFailsOpening) {
    const HeaderDamage cases[] = {
        {"zero buffer", 0, 0},
        {"buffer beyond the file", 0, 1 << 30},
        {"head before the area", 8, 12},
        {"head beyond the area", 8, 200000},
        {"wrap end before the area", 16, 30},
        {"tail beyond the area", 24, 102441},
        {"negative count", 32, -1},
        {"more records than bytes", 32, 1000},
        {"buffer size that overflows the area end", 0, INT64_MAX},
        {"count whose byte total overflows", 32, int64_t{1} << 62},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::filesystem::remove(path);
        {
            BinaryQueue queue(true, path);
            queue.Initialize();
            AddRecords(queue, 0, 3, 20);
        }
        Patch(c.Offset, c.Value, 8);
        BinaryQueue damaged(true, path);
        EXPECT_THROW(damaged.Initialize(), BinaryQueueCorruptedError);
    }
}

TEST_F(BinaryQueueTest, DamagedRecordLengthFailsReadingAndLeavesTheQueue) {
    for (const int64_t length : {int64_t{-5}, int64_t{1000000000}, int64_t{30}}) {
        SCOPED_TRACE(length);
        std::filesystem::remove(path);
        {
            BinaryQueue queue(true, path);
            queue.Initialize();
            AddRecords(queue, 0, 2, 20); // 48 bytes used: a 30-byte first record would run past them
        }
        // The first record takes 40 to 64, so this is the length of the second. A length of 30
        // would end at 64 + 4 + 30 = 98, inside the area but past the tail at 88.
        Patch(64, length, 4);
        BinaryQueue damaged(true, path);
        // Opening succeeds because the header is intact; the bad length shows up when the records
        // are walked.
        damaged.Initialize();
        EXPECT_THROW(Indices(damaged), BinaryQueueCorruptedError);
        EXPECT_THROW(damaged.Dequeue(2), BinaryQueueCorruptedError);
        // The first record is intact, yet it is not removed either: a Dequeue that fails part way
        // leaves the header as it was.
        EXPECT_EQ(ReadHeader(), (Header{102400, 40, 88, 88, 2}));
    }
}

TEST_F(BinaryQueueTest, DeleteRemovesTheFile) {
    BinaryQueue queue(true, path);
    queue.Initialize();
    EXPECT_TRUE(queue.Exists());
    queue.Delete();
    EXPECT_FALSE(queue.Exists());
}

} // namespace
} // namespace Velmora

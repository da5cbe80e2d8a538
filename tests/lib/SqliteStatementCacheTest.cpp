/*
 * Runs the same SQL texts again and again through a SQLite wrapper and checks that a prepared
 * statement handed out a second time acts like a new one: bindings gone, cursor at the top, errors
 * cleared and no lock held. The fixture brings the Item table of a file database up to date before
 * each of its tests. The migration test opens two connections of its own, so that one can change
 * the table between two runs of a text on the other.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "lib/SqliteDatabase.h"
#include "lib/SqliteError.h"
#include "lib/SqliteMapping.h"
#include "lib/SqliteTransaction.h"

namespace {

struct Item {
    std::optional<int32_t> Id;
    std::string Name;
    std::optional<int32_t> Extra;
};

Lib::SqliteMapping<Item> ItemMapping(bool withExtra) {
    Lib::SqliteMapping<Item> mapping("Item", &Item::Id);
    mapping.Column("Name", &Item::Name);
    if (withExtra)
        mapping.Column("Extra", &Item::Extra);
    return mapping;
}

// Gives the same path on each call, so two SqliteDatabase objects in one test are two connections
// to one file.
std::string DataFile() { return std::string(std::getenv("SOLITAIRE_DATA_DIR")) + "/cache.sqlite"; }

class SqliteStatementCacheTest : public testing::Test {
protected:
    const Lib::SqliteMapping<Item> items = ItemMapping(true);
    Lib::SqliteDatabase db{DataFile()};

    void SetUp() override { items.CreateOrMigrate(db); }

    void Add(const std::string& name) {
        Item item;
        item.Name = name;
        items.Save(db, item);
    }
};

TEST_F(SqliteStatementCacheTest, StatementHandedOutAgainIsResetAndUnbound) {
    const std::string insert = "insert into Item (Name, Extra) values (?, ?)";
    db.Run(insert, "first", 7);
    {
        auto statement = db.PrepareCached(insert);
        // Extra stays unbound here: if the 7 of the run before were still in the statement, the
        // second row would read 7 and not null.
        statement.Bind(1, "second");
        EXPECT_FALSE(statement.Step());
    }
    const auto rows = items.Query(db, items.SelectAll() + " order by Id");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].Name, "second");
    EXPECT_EQ(rows[1].Extra, std::nullopt);

    // A query stopped after its first row starts from the top when handed out again.
    for (int round = 0; round < 2; ++round) {
        const auto first = items.QueryFirst(db, items.SelectAll() + " order by Id");
        ASSERT_TRUE(first);
        EXPECT_EQ(first->Name, "first");
    }
}

TEST_F(SqliteStatementCacheTest, SameTextWhileInUseGetsAStatementOfItsOwn) {
    Add("a");
    Add("b");
    const std::string sql = "select Name from Item order by Id";
    auto outer = db.PrepareCached(sql);
    ASSERT_TRUE(outer.Step());
    {
        // If both shared one cursor, moving inner on to "b" would carry outer along, and outer
        // would then run out of rows.
        auto inner = db.PrepareCached(sql);
        ASSERT_TRUE(inner.Step());
        ASSERT_TRUE(inner.Step());
        EXPECT_EQ(inner.GetText(0), "b");
    }
    EXPECT_EQ(outer.GetText(0), "a");
    ASSERT_TRUE(outer.Step());
    EXPECT_EQ(outer.GetText(0), "b");
}

TEST_F(SqliteStatementCacheTest, FailedStepLeavesTheStatementUsable) {
    const std::string insert = "insert into Item (Id, Name) values (?, ?)";
    db.Run(insert, 1, "one");
    // Id 1 is taken, so the insert fails; the next run of this text must not meet the old error.
    EXPECT_THROW(db.Run(insert, 1, "again"), Lib::SqliteError);
    db.Run(insert, 2, "two");
    EXPECT_EQ(items.Query(db, items.SelectAll()).size(), 2u);
}

TEST_F(SqliteStatementCacheTest, HandedBackQueryHoldsNoLockOnTheFile) {
    Add("a");
    Add("b");
    // A second row is still unread when this returns.
    ASSERT_TRUE(items.QueryFirst(db, items.SelectAll()));

    Lib::SqliteDatabase writer(DataFile());
    // Without a waiting time, a lock conflict fails at once instead of being waited out.
    writer.SetBusyTimeout(std::chrono::milliseconds{0});
    Lib::SqliteTransaction transaction(writer);
    writer.Run("delete from Item");
    EXPECT_NO_THROW(transaction.Commit());
}

TEST(SqliteStatementCacheMigrationTest, CachedQueryReadsColumnsAddedByAnotherConnection) {
    const auto oldItems = ItemMapping(false);
    const auto newItems = ItemMapping(true);
    Lib::SqliteDatabase reader(DataFile());
    oldItems.CreateOrMigrate(reader);
    const std::string sql = newItems.SelectAll();
    EXPECT_TRUE(newItems.Query(reader, sql).empty());

    Lib::SqliteDatabase migrator(DataFile());
    newItems.CreateOrMigrate(migrator);
    migrator.Run("insert into Item (Name, Extra) values (?, ?)", "new", 3);

    // The text already ran on this connection before Extra existed, so a column layout kept from
    // that run would miss the 3.
    const auto rows = newItems.Query(reader, sql);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Extra, 3);
}

} // namespace

/*
 * Checks how structs are stored in and read from SQLite tables, on real database files. One shared
 * mapping describes Row; tests create or migrate the table with it, save rows, and look at the
 * result both through the mapping and through plain SQL, which shows the stored form. Later tests
 * cover upgrading an older table, views, transactions, locking between two connections and a file
 * that is no database.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "lib/SqliteDatabase.h"
#include "lib/SqliteError.h"
#include "lib/SqliteMapping.h"
#include "lib/SqliteTransaction.h"

namespace {

// Has a field for each kind of value the tests store, including a UTC time and a local date.
struct Row {
    // Empty until the first Save, which fills in the id the database gave.
    std::optional<int32_t> Id;
    std::string Name;
    // Optional, so that NULL can be told from 0.
    std::optional<int32_t> Parent;
    bool Flag = false;
    int32_t Count = 0;
    Lib::SqliteTime When{};
    Lib::LocalDateTime Day{};
};

const Lib::SqliteMapping<Row>& Rows() {
    // Built once, on first use, and then shared. The order of the Column calls is the column order
    // that the tests index into.
    static const Lib::SqliteMapping<Row> mapping = [] {
        Lib::SqliteMapping<Row> m("Row", &Row::Id);
        m.Column("Name", &Row::Name)
            .Column("Parent", &Row::Parent)
            .Column("Flag", &Row::Flag)
            .Column("Count", &Row::Count)
            .Column("When", &Row::When)
            .Column("Day", &Row::Day);
        return m;
    }();
    return mapping;
}

// SOLITAIRE_DATA_DIR must be set, as its value goes straight into a string. Tests count on empty
// tables, so the directory must hold no files from an earlier test.
std::string DataFile(const char* name) { return std::string(std::getenv("SOLITAIRE_DATA_DIR")) + "/" + name; }

class SqliteMappingTest : public testing::Test {
protected:
    Lib::SqliteDatabase db{DataFile("test.sqlite")};
    void SetUp() override { Rows().CreateOrMigrate(db); }

    // Returns the first column of the first row, bypassing the mapping. It uses EXPECT because a
    // gtest ASSERT cannot be used in a function that returns a value.
    std::string Text(const std::string& sql) {
        auto statement = db.Prepare(sql);
        EXPECT_TRUE(statement.Step());
        return statement.IsNull(0) ? "NULL" : statement.GetText(0);
    }
};

TEST_F(SqliteMappingTest, CreatesTheDeclaredColumnsInOrder) {
    // Names are quoted because a column such as When is an SQL keyword.
    EXPECT_EQ(Rows().Table().CreateTableSql(),
              "create table if not exists \"Row\" (\"Id\" integer primary key autoincrement not null, \"Name\" "
              "varchar, \"Parent\" integer, \"Flag\" integer, \"Count\" integer, \"When\" datetime, \"Day\" datetime)");
    const auto columns = db.TableInfo("Row");
    ASSERT_EQ(columns.size(), 7u);
    EXPECT_EQ(columns[0].Name, "Id");
    EXPECT_TRUE(columns[0].PrimaryKey);
    EXPECT_TRUE(columns[0].NotNull);
    EXPECT_EQ(columns[5].Type, "datetime");
    EXPECT_FALSE(columns[1].NotNull);
}

TEST_F(SqliteMappingTest, RoundTripsEveryValueKind) {
    Row row;
    // Quotes and a semicolon would break the statement if the value were pasted into the SQL
    // instead of bound.
    row.Name = "it's \"quoted\"; drop table Row; --";
    row.Flag = true;
    row.Count = -7;
    row.When = Lib::SqliteTime{std::chrono::seconds{1767272709}}; // 2026-01-01 13:05:09 UTC
    row.Day = {2026, 2, 28, 0, 0, 0, 0, 6};
    // Save returns true for a new row and false when it replaces one, as a later test shows.
    EXPECT_TRUE(Rows().Save(db, row));
    ASSERT_TRUE(row.Id);

    EXPECT_EQ(Text("select \"When\" from Row"), "2026-01-01 13:05:09");
    EXPECT_EQ(Text("select Day from Row"), "2026-02-28 00:00:00");
    EXPECT_EQ(Text("select Parent from Row"), "NULL");
    EXPECT_EQ(Text("select Flag from Row"), "1");

    const auto read = Rows().QueryFirst(db, Rows().SelectAll() + " where Name = ?", row.Name);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Id, row.Id);
    EXPECT_EQ(read->Name, row.Name);
    EXPECT_EQ(read->Parent, std::nullopt);
    EXPECT_TRUE(read->Flag);
    EXPECT_EQ(read->Count, -7);
    EXPECT_EQ(read->When, row.When);
    EXPECT_EQ(read->Day.Day, 28);
    // The stored text has no weekday, so the 6 must be worked out again on reading.
    EXPECT_EQ(read->Day.DayOfWeek, 6);
}

TEST_F(SqliteMappingTest, EmptyTextIsStoredAsTextNotNull) {
    Row row;
    Rows().Save(db, row);
    // SQLite's quote() gives '' for empty text but NULL for a null, which reading the column might
    // not tell apart.
    EXPECT_EQ(Text("select quote(Name) from Row"), "''");
}

TEST_F(SqliteMappingTest, SavingAgainReplacesTheSameRowAndIdsAreNeverReused) {
    Row first, second;
    Rows().Save(db, first);
    Rows().Save(db, second);
    second.Count = 5;
    EXPECT_FALSE(Rows().Save(db, second));
    EXPECT_EQ(Rows().Query(db, Rows().SelectAll()).size(), 2u);

    Rows().Delete(db, second);
    Rows().DeleteAll(db);
    Row third;
    Rows().Save(db, third);
    // With autoincrement SQLite remembers the highest id used, even after the table is emptied;
    // otherwise numbering would start again at 1. Delete must leave the id in the struct for this
    // check.
    EXPECT_EQ(*third.Id, *second.Id + 1);
    EXPECT_EQ(Rows().Query(db, Rows().SelectAll()).size(), 1u);
}

TEST_F(SqliteMappingTest, NullColumnsReadAsDefaults) {
    // Leaves the other six columns NULL, though most of their fields are not optional.
    db.Execute("insert into Row (Id) values (9)");
    const auto read = Rows().QueryFirst(db, Rows().SelectAll());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Name, "");
    EXPECT_FALSE(read->Flag);
    EXPECT_EQ(read->When, Lib::SqliteTime{});
}

TEST_F(SqliteMappingTest, MalformedDateFailsTheRead) {
    // SQLite does not enforce the datetime type, so the bad text is accepted here and fails only
    // when read.
    db.Execute("insert into Row (Id, \"When\") values (1, 'yesterday')");
    EXPECT_THROW(Rows().Query(db, Rows().SelectAll()), Lib::SqliteError);
}

TEST_F(SqliteMappingTest, QueryWithNoRowGivesNone) {
    EXPECT_FALSE(Rows().QueryFirst(db, Rows().SelectAll() + " where Id = ?", 42));
}

TEST(SqliteMigrationTest, AddsMissingColumnsAndKeepsRows) {
    Lib::SqliteDatabase db(DataFile("old.sqlite"));
    // An older schema: fewer columns, one spelled in another case.
    db.Execute("create table Row (Id integer primary key autoincrement not null, name varchar)");
    db.Execute("insert into Row (name) values ('old')");
    Rows().CreateOrMigrate(db);
    // The second run must find nothing to add, since adding an existing column is an error in
    // SQLite.
    Rows().CreateOrMigrate(db);

    const auto columns = db.TableInfo("Row");
    // Two old columns plus five new ones: name already serves as Name, because SQLite ignores case
    // in column names, and it keeps its old spelling.
    ASSERT_EQ(columns.size(), 7u);
    EXPECT_EQ(columns[1].Name, "name");
    EXPECT_EQ(columns[2].Name, "Parent");
    EXPECT_EQ(columns[6].Type, "datetime");
    const auto rows = Rows().Query(db, Rows().SelectAll());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Name, "old");
    EXPECT_EQ(rows[0].Parent, std::nullopt);
}

struct Total {
    int32_t Sum = 0;
};

TEST(SqliteViewTest, OwnStatementRunsOnceAndAnExistingViewStays) {
    Lib::SqliteDatabase db(DataFile("view.sqlite"));
    Rows().CreateOrMigrate(db);
    // This view gives 1, while the mapping's own statement would sum an empty table. Reading 1
    // shows that the existing view was kept.
    db.Execute("create view Totals as select 1 as Sum");
    Lib::SqliteMapping<Total> totals("Totals", "CREATE VIEW IF NOT EXISTS Totals AS SELECT SUM(Count) AS Sum FROM Row");
    totals.Column("Sum", &Total::Sum);
    totals.CreateOrMigrate(db);
    const auto row = totals.QueryFirst(db, totals.SelectAll());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Sum, 1);
}

TEST(SqliteTransactionTest, RollsBackUnlessCommitted) {
    Lib::SqliteDatabase db(DataFile("tx.sqlite"));
    Rows().CreateOrMigrate(db);
    {
        // Leaves the block without Commit, so the destructor rolls the insert back.
        Lib::SqliteTransaction transaction(db);
        Row row;
        Rows().Save(db, row);
    }
    EXPECT_TRUE(Rows().Query(db, Rows().SelectAll()).empty());
    {
        Lib::SqliteTransaction transaction(db);
        Row row;
        Rows().Save(db, row);
        transaction.Commit();
    }
    EXPECT_EQ(Rows().Query(db, Rows().SelectAll()).size(), 1u);
    EXPECT_FALSE(db.InTransaction());
}

TEST(SqliteTransactionTest, FileHeldByAnotherConnectionIsBusy) {
    Lib::SqliteDatabase holder(DataFile("busy.sqlite"));
    Lib::SqliteDatabase writer(DataFile("busy.sqlite"));
    Rows().CreateOrMigrate(holder);
    // Keeps the wait for the lock short; the writer is expected to fail.
    writer.SetBusyTimeout(std::chrono::milliseconds{1});
    holder.Execute("begin exclusive");
    try {
        // The constructor itself must ask for the lock. A deferred begin would succeed here and
        // fail only at a later statement.
        Lib::SqliteTransaction transaction(writer);
        FAIL() << "the lock was not seen";
    } catch (const Lib::SqliteError& error) {
        EXPECT_TRUE(error.IsBusy());
    }
    holder.Execute("commit");
    // Once the lock is released, the same connection must work again after its failed attempt.
    Lib::SqliteTransaction transaction(writer);
    transaction.Commit();
}

TEST(SqliteDatabaseTest, GarbageFileIsNotADatabase) {
    const std::string path = DataFile("garbage.sqlite");
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the database opens it.
    std::ofstream(path) << std::string(4096, 'x');
    // Stands outside the try because SQLite reads the file's header only when a statement needs
    // it, so opening succeeds.
    Lib::SqliteDatabase db(path);
    try {
        db.TableInfo("Row");
        FAIL() << "garbage was read";
    } catch (const Lib::SqliteError& error) {
        EXPECT_TRUE(error.IsNotADatabase());
    }
}

} // namespace

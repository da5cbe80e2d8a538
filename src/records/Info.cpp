/*
 * Reads and writes one flag through a single mapping of the Info record. Both accessors go through
 * FirstRow, so they agree on which row counts, and each catches std::exception and reports it
 * under its own event name.
 */
#include "records/Info.h"

#include <exception>
#include <string>

#include "records/Connection.h"
#include "records/DebugInfo.h"

namespace Solitaire::Persistence::Entities {

namespace {

std::optional<Info> FirstRow() {
    return Info::Mapping().QueryFirst(SQLite::Connection::Instance().SQLite(), Info::Mapping().SelectAll());
}

} // namespace

const Lib::SqliteMapping<Info>& Info::Mapping() {
    static const Lib::SqliteMapping<Info> mapping = [] {
        Lib::SqliteMapping<Info> m("Info", &Info::Id);
        m.Column("databaseInitialized", &Info::databaseInitialized);
        return m;
    }();
    return mapping;
}

bool Info::DatabaseInitialized() {
    try {
        // An absent row and a stored false give the same answer, and so does a failed read.
        const std::optional<Info> info = FirstRow();
        return info && info->databaseInitialized;
    } catch (const std::exception& error) {
        TrackDebugInfo("database_initialized_get", std::string("fail: ") + error.what());
        return false;
    }
}

void Info::SetDatabaseInitialized(bool value) {
    Info info;
    try {
        // Starting from the stored row keeps its Id, so the save is aimed at that row. With no
        // row, or after a failed read, info has no Id and the save is still tried.
        if (std::optional<Info> first = FirstRow())
            info = *first;
    } catch (const std::exception& error) {
        TrackDebugInfo("database_initialized_set", std::string("fail: ") + error.what());
    }
    info.databaseInitialized = value;
    try {
        Mapping().Save(SQLite::Connection::Instance().SQLite(), info);
    } catch (const std::exception& error) {
        TrackDebugInfo("database_initialized_set", std::string("fail: ") + error.what());
    }
}

} // namespace Solitaire::Persistence::Entities

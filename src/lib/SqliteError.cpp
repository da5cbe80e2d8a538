#include "lib/SqliteError.h"

#include <sqlite3.h>

namespace Lib {

bool SqliteError::IsBusy() const { return code == SQLITE_BUSY || code == SQLITE_LOCKED; }

bool SqliteError::IsNotADatabase() const { return code == SQLITE_NOTADB; }

} // namespace Lib

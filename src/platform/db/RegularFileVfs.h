#pragma once

#include <QByteArray>

// The SQLite file layer every connection of the programs goes through: SQLite's own one,
// except that a file of a database that is not a regular file is never opened.
//
// SQLite opens a database's journal whenever it takes a read lock and finds one there (to see
// whether a write was cut short and must be played back), and a WAL whenever one is there.
// A FIFO under such a name would make that open wait for a writer, for good; a folder, a
// device or a link there holds no journal of the file either. So before SQLite opens the
// database file (its name followed, as SQLite resolves it), its journal or its WAL (and the
// shared memory beside a WAL), the name is looked at without opening it; the side names as
// they are, so a link there counts as a link. Anything but a regular file is refused with
// NotRegularCode, or, through the removing layer, a side name that holds one is removed first
// (the database file itself is never removed).
namespace RegularFileVfs {

enum class SideFiles {
    Refuse, // the open of the file, or the read or write that meets such a name, fails
    Remove, // such a name is removed and the work goes on as if nothing had been there
};

// The name of the layer with `sideFiles` for sqlite3_open_v2: over SQLite's default file system
// as it is now (the "unix" one, unless a test has put one of its own in front); null (SQLite's
// default itself) when there is none to build on. Call it after SQLite's configuration.
const char *name(SideFiles sideFiles);

// The extended result code of a refusal: a kind of SQLITE_CANTOPEN of this layer's own,
// which SQLite hands on as it is.
constexpr int NotRegularCode = 14 /* SQLITE_CANTOPEN */ | (0xF7 << 8);

// The name the last refusal on the calling thread was about (SQLite works on the thread that
// called it, so that is the refusal a failure just reported comes from).
QByteArray lastRefused();

} // namespace RegularFileVfs

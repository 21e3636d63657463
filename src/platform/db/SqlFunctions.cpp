/*
 * Lets SQL ask whether stored values hold valid UTF-8, by a function that registerAll adds to one
 * connection.
 */
#include "SqlFunctions.h"

#include <QByteArrayView>
#include <sqlite3.h>

namespace {

bool validUtf8(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        // The stored bytes as they are: a text of a UTF-8 database is not converted.
        const void *bytes = sqlite3_value_blob(value);
        // Asked after the bytes, so the size is that of the form just fetched; an empty blob gives
        // a null pointer and 0, which passes.
        const int size = sqlite3_value_bytes(value);
        return QByteArrayView(static_cast<const char *>(bytes), size).isValidUtf8();
    }
    default:
        return true;
    }
}

void isUtf8(sqlite3_context *context, int count, sqlite3_value **arguments)
{
    // The first bad argument settles the answer; with no arguments the result is 1.
    for (int i = 0; i < count; ++i) {
        if (!validUtf8(arguments[i])) {
            sqlite3_result_int(context, 0);
            return;
        }
    }
    sqlite3_result_int(context, 1);
}

} // namespace

namespace SqlFunctions {

bool registerAll(sqlite3 *db)
{
    // The -1 lets a call take a varying number of arguments.
    return sqlite3_create_function_v2(db, "is_utf8", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY,
                                      nullptr, isUtf8, nullptr, nullptr, nullptr)
        == SQLITE_OK;
}

} // namespace SqlFunctions

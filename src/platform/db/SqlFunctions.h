#pragma once

struct sqlite3;

// The program's own SQL functions, given to every connection Database opens:
//
//   is_utf8(x, ...)  1 when every argument is Null, a number, or a text or blob whose bytes
//                    are valid UTF-8 (no broken, overlong or surrogate sequence); else 0.
//                    SQLite keeps whatever bytes a file holds as text; this tells which texts
//                    Qt shows whole. One call takes a row's fields at once.
//
// Direct use only: a file's own schema (views, triggers, checks) cannot call them.
namespace SqlFunctions {

bool registerAll(sqlite3 *db);

} // namespace SqlFunctions

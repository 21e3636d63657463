#pragma once

#include "Database.h"
#include "Recordset.h"
#include "text/StoreForm.h"

#include <QTemporaryDir>
#include <QVariant>

// A dictionary of a few rows for the mini window's tests; fields are given as typed and
// stored in store form.
struct MiniDictionary
{
    QTemporaryDir dir;
    Database db;
    Recordset dictRs;

    bool open()
    {
        if (!db.open(dir.path() + "/dict.ymr", Database::OpenMode::Create))
            return false;
        return db.execute("CREATE TABLE zhubiao (jiaming TEXT, yindiao TEXT, hanzi TEXT, cixing TEXT, jieshi TEXT,"
                          " liju TEXT, lijujieshi TEXT, fenlei TEXT, ziliao TEXT, jiamingB TEXT, hanri INTEGER)");
    }
    // An invalid QVariant stores Null.
    bool add(const QVariant &jiaming, const QVariant &hanzi, const QVariant &cixing, const QVariant &jieshi,
             bool hanri = false)
    {
        auto stored = [](const QVariant &v) { return v.isValid() ? QVariant(StoreForm(v.toString())) : QVariant(); };
        return db.execute("INSERT INTO zhubiao (jiaming, hanzi, cixing, jieshi, jiamingB, hanri)"
                          " VALUES (?, ?, ?, ?, ?, ?)",
                          {stored(jiaming), stored(hanzi), cixing, stored(jieshi), jiaming, hanri});
    }
    bool load() { return dictRs.Open(db, "zhubiao", {"jiamingB", "hanzi"}); }
};

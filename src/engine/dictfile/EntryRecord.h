#pragma once

#include <QString>
#include <QStringList>

class RecordView;

// One row of table `zhubiao`, the table of every dictionary file. Fields in the order in
// which the editor writes them, which is also the template's column order. `jiaming`,
// `hanzi`, `jieshi`, `liju`, `lijujieshi`, `fenlei` and `ziliao` hold store form;
// `yindiao`, `cixing` and `jiamingB` hold the text as typed. A Null text reads as empty
// and a Null `hanri` as false (Japanese-to-Chinese).
struct EntryRecord
{
    enum Field {
        Jiaming,
        Yindiao,
        Hanzi,
        Cixing,
        Jieshi,
        Liju,
        Lijujieshi,
        Fenlei,
        Ziliao,
        JiamingB,
        Hanri,
        FieldCount
    };

    QString jiaming;
    QString yindiao;
    QString hanzi;
    QString cixing;
    QString jieshi;
    QString liju;
    QString lijujieshi;
    QString fenlei;
    QString ziliao;
    QString jiamingB;
    bool hanri = false; // false: Japanese-to-Chinese; true: Chinese-to-Japanese

    static QString fieldName(Field field);
    // Every field name in column order.
    static const QStringList &fieldNames();
    // Every field name, comma-separated, as it stands in the merge statement.
    static QString columnList();

    // The text of one text field (not Hanri).
    QString &text(Field field);
    const QString &text(Field field) const;

    // Reads a row whose columns have the indexes `columns` (one per Field).
    static EntryRecord fromRow(const RecordView &row, const int (&columns)[FieldCount]);

    // The texts in display form (the store-form fields converted back).
    EntryRecord toDisplayForm() const;

    bool operator==(const EntryRecord &other) const;
};

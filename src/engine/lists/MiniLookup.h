#pragma once

#include <QString>
#include <functional>

class Recordset;
class RecordView;
struct DictionaryColumns;

// The mini window's lookup: up to five records whose written form, reading or senses equal
// the word (the database's text comparison, from the first record on), each shown as a
// bold head, its parts of speech and its senses in short form. The record set is read by
// position and never moved, so a lookup of the main window that runs meanwhile is not
// disturbed.
class MiniLookup
{
public:
    static constexpr int MaxMatches = 5;
    // What the slot shows when nothing matches.
    static QString notFoundText();

    explicit MiniLookup(Recordset &dictRs);

    // Looks `word` (as typed) up. `show` gets the slot's HTML in display form after each
    // match, or once the "not found" text; `pump` (when given) runs before the walk and
    // after each match. Returns the number of matches.
    int run(const QString &word, const std::function<void(const QString &slotHtml)> &show,
            const std::function<void()> &pump = {});

    // A parts-of-speech or senses field without its numbering: "[1.1]" and "[1]" removed,
    // every other "[" becomes "；", then "]", ".", and digits removed.
    static QString shortened(QString field);

    // The three list lines of one record, in store form.
    static QString recordLines(const RecordView &row, const DictionaryColumns &columns);

private:
    Recordset &m_dictRs;
};

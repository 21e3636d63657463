#pragma once

#include <QString>
#include <functional>

struct DictionaryColumns;
class RecordView;
class Recordset;

// The walk of the list pages (the index pane's entry lists, the appendix): the dictionary
// record set from its first record on, each record that meets a criterion and is not the
// pair just listed, one at a time, with window events let through between rows.
//
// A neighbour that repeats the listed pair is skipped, so entries that share a reading and
// a written form are listed once when they are neighbours in the record set's order. A walk
// ends early when a stop is asked for, when another lookup waits (it is superseded), or when
// the record set is closed or changes its rows under it (it failed: what was listed may be
// incomplete).
class ListWalk
{
public:
    enum class PairRule {
        ReadingAndWritten, // skip a neighbour with the same reading and written form
        WrittenOnly,       // skip a neighbour with the same written form
    };
    enum class End { Finished, Stopped, Superseded, Failed };

    struct Row {
        QString jiaming; // as stored; Null reads as empty
        QString hanzi;
        bool hanri = false;
    };

    using Criterion = std::function<bool(const RecordView &row, const DictionaryColumns &columns)>;
    using RowAction = std::function<void(const Row &row)>;
    using Check = std::function<bool()>;
    using EventPump = std::function<void()>;

    ListWalk(Recordset &records, PairRule rule);

    // Replaces the default pump (window events at most every 15 ms).
    void setEventPump(EventPump pump) { m_pump = std::move(pump); }
    // Asked when the next record is found, before it is listed: true ends the walk (Stopped).
    void setStopCheck(Check stop) { m_stop = std::move(stop); }
    // Asked after events ran: true ends the walk (Superseded).
    void setSupersededCheck(Check superseded) { m_superseded = std::move(superseded); }

    End run(const Criterion &criterion, const RowAction &onRow);

private:
    void pump();
    bool superseded() const { return m_superseded && m_superseded(); }

    Recordset &m_records;
    PairRule m_rule;
    EventPump m_pump;
    Check m_stop;
    Check m_superseded;
};

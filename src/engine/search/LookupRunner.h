#pragma once

#include <functional>

class DictionarySearch;

// One lookup at a time. The window runs every lookup of the dictionary (search, quick
// match, entry, index and appendix lists) through here. A lookup asked for while a search
// walks the dictionary (its event pump lets Enter, a timer tick or a link through) stops
// that walk and runs right after it; of several such requests the last one wins.
class LookupRunner
{
public:
    explicit LookupRunner(DictionarySearch &search);

    void run(std::function<void()> lookup);

    bool isBusy() const { return m_running; }
    bool hasPending() const { return bool(m_pending); }

private:
    DictionarySearch &m_search;
    bool m_running = false;
    std::function<void()> m_pending;
};

#pragma once

#include <functional>
#include <vector>

// The user's commands that may need the dictionary, held while it is still being loaded (the
// window is up and takes keys before then) and run once it is there, in the order they were
// asked for. Nothing asked for is lost.
class DictionaryReadyGate
{
public:
    // Runs `action` now when the dictionary is there, else once it is.
    void run(std::function<void()> action);
    // The dictionary is there: what waited runs now.
    void open();
    bool isOpen() const { return m_open; }
    int waiting() const { return int(m_waiting.size()); }

private:
    bool m_open = false;
    std::vector<std::function<void()>> m_waiting;
};

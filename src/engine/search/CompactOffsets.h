#pragma once

#include <QtGlobal>
#include <algorithm>
#include <vector>

// A list of byte offsets that never decrease, kept in 32 bits each: the low half of every
// offset, and for offsets of 4 GiB and more the indexes where the high half rises. A list
// whose offsets all lie below 4 GiB costs four bytes an offset and one test a read.
class CompactOffsets
{
public:
    void clear()
    {
        m_low.clear();
        m_rises.clear();
    }
    void reserve(size_t count) { m_low.reserve(count); }

    // `offset` is not below the last one appended.
    void append(quint64 offset)
    {
        while (quint64(m_rises.size()) < (offset >> 32))
            m_rises.push_back(m_low.size());
        m_low.push_back(quint32(offset));
    }

    size_t size() const { return m_low.size(); }

    quint64 at(size_t index) const
    {
        const quint64 low = m_low[index];
        if (m_rises.empty())
            return low;
        const auto high = std::upper_bound(m_rises.begin(), m_rises.end(), index) - m_rises.begin();
        return low + (quint64(high) << 32);
    }

    qint64 memoryUsage() const
    {
        return qint64(m_low.capacity() * sizeof(quint32) + m_rises.capacity() * sizeof(size_t));
    }

private:
    std::vector<quint32> m_low;
    // m_rises[k]: the first index whose offset is at least (k + 1) * 4 GiB.
    std::vector<size_t> m_rises;
};

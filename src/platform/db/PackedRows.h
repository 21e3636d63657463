#pragma once

#include <QtGlobal>
#include <vector>

// Rows packed one after another (layout in RecordView.h) in buffers that are never moved
// once rows lie in them, so a row's address stays valid; with each row's id in the table.
struct PackedRows
{
    std::vector<std::vector<char>> chunks;
    std::vector<const char *> rows;
    std::vector<qint64> rowids;

    // Room for a row of `size` bytes at the end of the last buffer, or of a new one of at
    // least `chunkSize` bytes.
    char *appendRow(size_t size, size_t chunkSize)
    {
        if (chunks.empty() || chunks.back().capacity() - chunks.back().size() < size) {
            chunks.emplace_back();
            chunks.back().reserve(size > chunkSize ? size : chunkSize);
        }
        std::vector<char> &chunk = chunks.back();
        const size_t at = chunk.size();
        chunk.resize(at + size); // within the capacity: nothing moves
        return chunk.data() + at;
    }

    qint64 memoryUsage() const
    {
        size_t bytes = rows.capacity() * sizeof(const char *) + rowids.capacity() * sizeof(qint64)
            + chunks.capacity() * sizeof(std::vector<char>);
        for (const std::vector<char> &chunk : chunks)
            bytes += chunk.capacity();
        return qint64(bytes);
    }
};

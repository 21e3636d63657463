/*
 * Merges the program's writes with the page's reports into one picture of the document. A field or
 * scroll slot keeps the number of the write that set it, and a report replaces it only once its
 * applied number has reached that one. Scroll height and boxes carry no number, so the newest
 * report wins.
 */
#include "PaneState.h"

void PaneState::startDocument(qint64 sinceSeq)
{
    for (auto it = m_fields.begin(); it != m_fields.end();) {
        // With sinceSeq 7, a field written as 8 stays; one written as 7, or reported by the page
        // (0), goes.
        if (it->writtenSeq > sinceSeq)
            ++it;
        else
            it = m_fields.erase(it);
    }
    if (m_scrollTop.writtenSeq <= sinceSeq)
        m_scrollTop = {};
    if (m_bodySeq <= sinceSeq)
        m_bodySeq = 0;
    m_scrollHeight = 0;
    m_boxes.clear();
}

void PaneState::writeField(const QString &key, const QVariant &value, qint64 seq)
{
    m_fields.insert(key, {value, seq});
}

void PaneState::writeScrollTop(int value, qint64 seq)
{
    m_scrollTop = {value < 0 ? 0 : value, seq};
}

void PaneState::replaceBody(qint64 seq)
{
    m_fields.clear();
    m_bodySeq = seq;
}

void PaneState::reportFields(const QVariantMap &fields, qint64 appliedSeq)
{
    if (appliedSeq < m_bodySeq)
        return;
    for (auto it = m_fields.begin(); it != m_fields.end();) {
        // A field absent from the report is forgotten unless its write is newer: written as 9, it
        // survives a report that had applied 8.
        if (it->writtenSeq <= appliedSeq && !fields.contains(it.key()))
            it = m_fields.erase(it);
        else
            ++it;
    }
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        reportField(it.key(), it.value(), appliedSeq);
}

void PaneState::reportField(const QString &key, const QVariant &value, qint64 appliedSeq)
{
    if (appliedSeq < m_bodySeq)
        return; // a field of the body that has been replaced since
    auto it = m_fields.find(key);
    // Stored with number 0, so the next accepted report can replace it freely.
    if (it == m_fields.end())
        m_fields.insert(key, {value, 0});
    else if (it->writtenSeq <= appliedSeq)
        *it = {value, 0};
}

QString PaneState::fieldValue(const QString &key) const
{
    const QVariant value = field(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

bool PaneState::isChecked(const QString &key) const
{
    const QVariant value = field(key);
    return value.typeId() == QMetaType::Bool && value.toBool();
}

void PaneState::reportMetrics(const QVariantMap &metrics)
{
    const qint64 appliedSeq = metrics.value(QStringLiteral("seq")).toLongLong();
    if (m_scrollTop.writtenSeq <= appliedSeq)
        m_scrollTop = {metrics.value(QStringLiteral("scrollTop")).toInt(), 0};
    m_scrollHeight = metrics.value(QStringLiteral("scrollHeight")).toInt();
    const QVariantMap boxes = metrics.value(QStringLiteral("boxes")).toMap();
    m_boxes.clear();
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it) {
        const QVariantList box = it.value().toList();
        // A box without exactly four values is skipped, and elementOffsets() then returns nothing
        // for that key.
        if (box.size() == 4)
            m_boxes.insert(it.key(), QRect(box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt()));
    }
}

std::optional<QRect> PaneState::elementOffsets(const QString &key) const
{
    const auto it = m_boxes.constFind(key);
    if (it == m_boxes.cend())
        return std::nullopt;
    return *it;
}

#pragma once

#include <QHash>
#include <QRect>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// What the program knows of a pane's document without asking the browser: field values
// and measurements. A field's value is its text; a checkbox's is a bool, whether it is ticked. The program's own writes are numbered; a report from the page counts
// for a value only when the page had applied the program's last write of it, so a report
// that was under way while the program wrote never undoes the write.
class PaneState
{
public:
    // A new document: forget everything except writes numbered after `sinceSeq`, which are
    // still on their way to the new document.
    void startDocument(qint64 sinceSeq);

    void writeField(const QString &key, const QVariant &value, qint64 seq);
    void writeScrollTop(int value, qint64 seq);
    // The body is replaced: the old fields are gone.
    void replaceBody(qint64 seq);

    // Reports of the page, made after it applied the write numbered `appliedSeq`.
    void reportFields(const QVariantMap &fields, qint64 appliedSeq);
    void reportField(const QString &key, const QVariant &value, qint64 appliedSeq);
    void reportMetrics(const QVariantMap &metrics);

    bool hasField(const QString &key) const { return m_fields.contains(key); }
    // The value, or an invalid QVariant when the field is not known.
    QVariant field(const QString &key) const { return m_fields.value(key).value; }
    // The text of a text field; empty for a checkbox or a field not known.
    QString fieldValue(const QString &key) const;
    bool isChecked(const QString &key) const;
    int scrollTop() const { return m_scrollTop.value; }
    int scrollHeight() const { return m_scrollHeight; }
    std::optional<QRect> elementOffsets(const QString &key) const;

private:
    template<typename T>
    struct Slot {
        T value{};
        qint64 writtenSeq = 0; // the program's write that set it; 0 when the page did
    };
    QHash<QString, Slot<QVariant>> m_fields;
    Slot<int> m_scrollTop;
    qint64 m_bodySeq = 0; // the program's last body replacement
    int m_scrollHeight = 0;
    QHash<QString, QRect> m_boxes;
};

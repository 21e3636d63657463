#pragma once

#include "dictfile/EntryRecord.h"

#include <QString>
#include <functional>

struct EntryTemplates;

// The pieces of an entry page, shared by the entry view and the quick match. Texts come as
// stored (store form); what is shown is turned into display form.
using StoredText = std::function<QString(EntryRecord::Field)>;

enum class ReadAloudLink {
    Included, // the dictionary program's entry pages
    LeftOut,  // the editor's preview: the link that holds [LANGDUNEIRONG] is not shown
};

// The head: reading, accent, written form and the read-aloud link (Japanese-to-Chinese), or
// written form and reading (Chinese-to-Japanese).
QString RenderEntryHead(const EntryTemplates &templates, bool hanri, const QString &reading,
                        const QString &written, const QString &accent,
                        ReadAloudLink readAloud = ReadAloudLink::Included);

// Category line, parts of speech with senses and examples, and the extra material.
QString RenderEntryDetails(const EntryTemplates &templates, bool hanri, const StoredText &text);

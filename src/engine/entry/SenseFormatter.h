#pragma once

#include <QString>

struct EntryTemplates;

// The body of an entry from four fields of its record (store form, as read): parts of
// speech "[i]" in `cixing`, senses "[i.j]" in `jieshi`, examples "[i.j.k]" in `liju` and
// their translations in `lijujieshi`, each put into its one-line template. i runs 1 to 3,
// j 1 to 20, k 1 to 10; other numbers are never shown. Shared by the dictionary program and
// the editor's preview; free of program state. Each field is scanned once for its markers,
// so the time grows with the fields' length alone.
QString FormatSenses(const EntryTemplates &templates, QString cixing, QString jieshi, QString liju,
                     QString lijujieshi, bool hanri);

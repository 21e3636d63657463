#pragma once

#include <QString>

// What the editor asks of its preview page: show one rendered entry in the place where the
// dictionary program's entry page shows its entry.
class PreviewPage
{
public:
    virtual ~PreviewPage() = default;

    virtual void showEntry(const QString &entryHtml) = 0;
};

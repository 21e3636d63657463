#pragma once

#include "outside/FileDialogs.h"

#include <QStringList>

// File dialogs that note what was asked ("save *.TXT", "open *.NWB") and give the canned
// answer; no value stands for the user cancelling.
class FakeFileDialogs : public FileDialogs
{
public:
    std::optional<QString> answer;
    QStringList asked;

    std::optional<QString> saveFileName(const QString &filter) override
    {
        asked << QStringLiteral("save ") + filter;
        return answer;
    }
    std::optional<QString> openFileName(const QString &filter) override
    {
        asked << QStringLiteral("open ") + filter;
        return answer;
    }
};

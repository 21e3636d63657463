#pragma once

#include "outside/FileDialogs.h"

#include <QList>
#include <QStringList>

// File dialogs that note what was asked ("save *.TXT", "open *.NWB") and give the canned
// answer; no value stands for the user cancelling.
class FakeFileDialogs : public FileDialogs
{
public:
    std::optional<QString> answer;
    QStringList asked;
    // Where each dialog asked opened (an empty place for a dialog given none).
    QList<Place> places;

    std::optional<QString> saveFileName(const QString &filter) override
    {
        return saveFileName(filter, Place());
    }
    std::optional<QString> openFileName(const QString &filter) override
    {
        return openFileName(filter, Place());
    }
    std::optional<QString> saveFileName(const QString &filter, const Place &place) override
    {
        asked << QStringLiteral("save ") + filter;
        places << place;
        return answer;
    }
    std::optional<QString> openFileName(const QString &filter, const Place &place) override
    {
        asked << QStringLiteral("open ") + filter;
        places << place;
        return answer;
    }
};

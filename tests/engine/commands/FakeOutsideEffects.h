#pragma once

#include "outside/AboutBox.h"
#include "outside/FileDialogs.h"
#include "outside/ProgramStarter.h"
#include "outside/TextPrinter.h"
#include "outside/UrlOpener.h"

#include <QStringList>
#include <optional>
#include <stdexcept>

// Outside effects that only record what was asked of them. Each has a canned answer.
class FakeFileDialogs : public FileDialogs
{
public:
    std::optional<QString> answer; // no value: the user cancels
    QStringList asked;             // "save *.TXT", "open *.NWB"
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

class FakeTextPrinter : public TextPrinter
{
public:
    bool succeeds = true;
    QStringList printed;
    bool printText(const QString &text) override
    {
        printed << text;
        return succeeds;
    }
};

class FakeProgramStarter : public ProgramStarter
{
public:
    bool succeeds = true;
    QStringList started;
    bool startProgram(const QString &path) override
    {
        started << path;
        return succeeds;
    }
};

class FakeUrlOpener : public UrlOpener
{
public:
    QStringList opened;
    bool openUrl(const QString &address) override
    {
        opened << address;
        return true;
    }
};

class FakeAboutBox : public AboutBox
{
public:
    int shown = 0;
    bool throws = false; // stands for any failure inside a command
    void showAbout() override
    {
        if (throws)
            throw std::runtime_error("about box");
        ++shown;
    }
};

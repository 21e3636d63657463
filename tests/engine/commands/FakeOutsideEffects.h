#pragma once

#include "FakeFileDialogs.h"
#include "FakeMessageBoxes.h"
#include "FakeProgramStarter.h"
#include "FakeUrlOpener.h"
#include "outside/AboutBox.h"
#include "outside/TextPrinter.h"

#include <QStringList>
#include <stdexcept>

// Outside effects that only record what was asked of them. Each has a canned answer.
class FakeTextPrinter : public TextPrinter
{
public:
    Outcome outcome = Outcome::Printed;
    QStringList printed;
    Outcome printText(const QString &text) override
    {
        printed << text;
        return outcome;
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

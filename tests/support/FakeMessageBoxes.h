#pragma once

#include "outside/MessageBoxes.h"

#include <QList>
#include <QQueue>

#include <functional>

// Message boxes that note every box shown and answer from a queue the test fills; with the
// queue empty a box answers as one closed without a choice.
class FakeMessageBoxes : public MessageBoxes
{
public:
    struct Box {
        QString title;
        QString text;
        Icon icon;
        Buttons buttons;
    };
    QList<Box> shown;
    QQueue<Answer> answers;
    // Called while each box is up, to look at what else is on the screen then.
    std::function<void()> whileShown;

    Answer show(const QString &title, const QString &text, Icon icon, Buttons buttons) override
    {
        shown.append({title, text, icon, buttons});
        if (whileShown)
            whileShown();
        return answers.isEmpty() ? closedAnswer(buttons) : answers.dequeue();
    }
};

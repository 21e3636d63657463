#pragma once

#include <QString>

// Modal message boxes: a title, a plain text (no markup), an icon and one of three sets of
// buttons; the call returns the user's answer. A yes/no question is one asked before
// something is replaced or removed: the keyboard starts on "no".
class MessageBoxes
{
public:
    enum class Icon { None, Information, Warning, Error, Question };
    enum class Buttons { Ok, OkCancel, YesNo };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~MessageBoxes() = default;
    virtual Answer show(const QString &title, const QString &text, Icon icon, Buttons buttons) = 0;

    // The answer of a box closed without a choice (Esc, its close box): the one button of an
    // OK box, else the button that declines.
    static Answer closedAnswer(Buttons buttons)
    {
        switch (buttons) {
        case Buttons::Ok: return Answer::Ok;
        case Buttons::OkCancel: return Answer::Cancel;
        case Buttons::YesNo: return Answer::No;
        }
        return Answer::Cancel;
    }
};

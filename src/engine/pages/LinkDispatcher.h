#pragma once

#include <QString>
#include <functional>
#include <vector>

class PageFrame;

// Carries out the command of a page link ("|" and a command word, some words followed by
// an argument that runs to the end) or of a menu item of the same form. Commands are
// compared case-sensitively, as whole words or as prefixes, in table order; a command that
// matches nothing does nothing. Before any command, a page covered by a message or
// confirmation comes back.
class LinkDispatcher
{
public:
    using Action = std::function<void()>;
    using ArgumentAction = std::function<void(const QString &argument)>;

    explicit LinkDispatcher(PageFrame &frame);

    // A whole command word.
    void addWord(const QString &word, Action action);
    // A prefix word; the action gets the text after it.
    void addPrefix(const QString &prefix, ArgumentAction action);
    // Words of commands that change the user's data or reach outside the pages (dialogs,
    // printing, web pages, other programs): they act only on a link that carries
    // this run's seal (LinkSeal), one the program wrote itself; any other does nothing.
    void addSealedWord(const QString &word, Action action);
    void addSealedPrefix(const QString &prefix, ArgumentAction action);

    // Links of help pages name the next help page by a plain file name: when set, this runs
    // for a link without "#", "|" and "@" and takes it when it returns true.
    void setHelpPageRule(std::function<bool(const QString &url)> rule) { m_helpRule = std::move(rule); }

    // Runs the command of `url`; `url` becomes the command text (the part after the first
    // "|", or all of it), unless a help page took it.
    void RunLinkCommand(QString &url);

    // The text after the first "|" of a link target, or the whole target without one.
    static QString LinkCommand(const QString &url);

private:
    struct Entry {
        QString word;
        bool prefix;
        bool sealed;
        ArgumentAction action;
    };
    PageFrame &m_frame;
    std::vector<Entry> m_table;
    std::function<bool(const QString &)> m_helpRule;
};

#pragma once

#include "commands/DictionaryCommands.h"
#include "FakeOutsideEffects.h"
#include "FakePanes.h"
#include "pages/LinkDispatcher.h"
#include "pages/PageFrame.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

// A program folder with the few pages the commands read (templates written as UTF-8, which
// reads the same as GBK for ASCII; Chinese texts are compared through the panes only), the
// panes, the page frame, fakes of every outside effect, and a dispatcher holding the commands.
struct CommandsFixture
{
    QTemporaryDir dir;
    QString app;
    FakePanes panes;
    FakeFileDialogs dialogs;
    FakeTextPrinter printer;
    FakeProgramStarter starter;
    FakeUrlOpener urls;
    FakeAboutBox about;
    FakeMessageBoxes boxes;
    std::unique_ptr<PageFrame> frame;
    std::unique_ptr<DictionaryCommands> commands;
    std::unique_ptr<LinkDispatcher> dispatcher;

    CommandsFixture()
    {
        app = dir.path() + QLatin1Char('/');
        for (const char *folder : {"sys", "ui", "help"})
            QDir(app).mkpath(QLatin1String(folder));
        write("sys/421.sys", "MSG[@T]:[@NR]");
        write("sys/422.sys", "ASK[@T]:[@NR]:<a href=\"|[@MSGOK]\">");
        write("sys/419.sys", "<a href=\"|JM-a\">a</a>");
        write("ui/FULU.htm", "<a href=\"|JS-x\">x</a>");
        write("help/index.htm", "<a href=\"search.htm\">search</a>");
        write("help/search.htm", "how to search");
        write("yomira.ini", "[Web]\nSupport=https://example.test/support/\nUpdate=https://example.test/update/\n");
        frame = std::make_unique<PageFrame>(panes, app + QStringLiteral("sys"));
        frame->setHeaderTemplate(QStringLiteral("[@T]|[@FHURL]|[@ZT]|LMENU1.BMP LMENU2.GIF"));
        commands = std::make_unique<DictionaryCommands>(
            panes, *frame, app, DictionaryCommands::Outside{dialogs, printer, starter, urls, about, boxes});
        commands->setListTemplate(QStringLiteral("LIST[@L]"));
        dispatcher = std::make_unique<LinkDispatcher>(*frame);
        registerDictionaryCommands(*dispatcher, *commands);
    }

    void write(const char *relative, const QByteArray &bytes)
    {
        QFile file(app + QLatin1String(relative));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    // Follows a link as a pane hands it over; gives back what the dispatcher left in it.
    QString follow(const QString &url)
    {
        QString text = url;
        dispatcher->RunLinkCommand(text);
        return text;
    }
};

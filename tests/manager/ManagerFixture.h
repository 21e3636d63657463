#pragma once

// The manager under test: a temporary installation (the settings with the dictionary
// password, the template, an empty dictionary folder and a folder "out" beside it for the
// files of the outside world), the real window and commands, and fake boxes, dialogs,
// program starter and browser.

#include "DictionaryFixture.h"
#include "FakeFileDialogs.h"
#include "FakeMessageBoxes.h"
#include "FakeProgramStarter.h"
#include "FakeUrlOpener.h"
#include "ManagerProgram.h"
#include "ManagerWindow.h"
#include "OverlayPanel.h"

#include <QDirIterator>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

namespace ManagerFixture {

class Installation
{
public:
    // `under` names a folder of the temporary folder to hold the installation.
    explicit Installation(const QString &under = QString())
        : m_under(under.isEmpty() ? QString() : under + QLatin1Char('/'))
    {
        const QString from = QStringLiteral(YOMIRA_INSTALL_DIR "/");
        for (const char *folder : {"Shelvar/dict", "Shelvar/HELP", "yomiraedit", "data", "sys", "out"})
            QDir().mkpath(root() + QLatin1String(folder));
        for (const char *file : {"yomira.ini", "yomiraedit/data.yms"})
            QFile::copy(from + QLatin1String(file), root() + QLatin1String(file));
        QFile::copy(QStringLiteral(YOMIRA_SOURCE_DIR "/installation/sys/000.sys"), root() + QStringLiteral("sys/000.sys"));
    }

    QString root() const { return m_dir.path() + QStringLiteral("/") + m_under; }
    QString programFolder() const { return root() + QStringLiteral("Shelvar/"); }
    QString dict() const { return programFolder() + QStringLiteral("dict/"); }
    // A path below the installation: "dict/a.yomira" is in the dictionary folder, anything
    // else ("out/x.yomira") below the root.
    QString path(const QString &relative) const
    {
        return relative.startsWith(QLatin1String("dict/")) ? programFolder() + relative : root() + relative;
    }

    // Makes the file a file line names: "dict/a.yomira=A" is a dictionary of this installation
    // whose two rows read "A0" and "A1"; "=text" a file that is no database. Words after the
    // stem: "ro" (read-only), "other-password", "unsealed", "triggers".
    bool make(const QString &fileLine) const
    {
        const QString file = path(fileLine.section(QLatin1Char('='), 0, 0));
        const QStringList words = fileLine.section(QLatin1Char('='), 1).split(QLatin1Char(' '));
        const QString stem = words.first();
        QDir().mkpath(QFileInfo(file).absolutePath());
        if (stem == QLatin1String("text")) {
            QFile text(file);
            if (!text.open(QIODevice::WriteOnly) || text.write("jiaming\thanzi\n") < 0)
                return false;
        } else if (!DictionaryFixture::makeDictionary(
                       file, {DictionaryFixture::entry(stem + QLatin1Char('0'), stem),
                              DictionaryFixture::entry(stem + QLatin1Char('1'), stem)})) {
            return false;
        }
        for (const QString &word : words.mid(1)) {
            bool done = false;
            if (word == QLatin1String("ro")) {
                done = QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
            } else if (word == QLatin1String("other-password")) {
                Database db;
                done = db.open(file) && PasswordSeal::write(db, QStringLiteral("another installation"));
            } else if (word == QLatin1String("unsealed")) {
                done = DictionaryFixture::alter(file, QStringLiteral("DROP TABLE yomira_seal"));
            } else if (word == QLatin1String("triggers")) {
                done = DictionaryFixture::alter(
                    file, QStringLiteral("CREATE TRIGGER t AFTER INSERT ON zhubiao BEGIN SELECT 1; END"));
            }
            if (!done)
                return false;
        }
        return true;
    }

    // What a file holds: the stem of a file as make() writes it, else its rows' readings
    // joined by blanks, "text" for a file that is no database; " ro" when its owner may not
    // write it.
    static QString content(const QString &file)
    {
        QString what = QStringLiteral("text");
        {
            Database db;
            const QVariant rows = db.open(file, Database::OpenMode::ReadOnly)
                ? db.scalar(QStringLiteral("SELECT group_concat(jiamingB, ' ') FROM (SELECT jiamingB FROM zhubiao ORDER BY rowid)"))
                : QVariant();
            if (rows.isValid()) {
                what = rows.toString();
                const QString first = what.section(QLatin1Char(' '), 0, 0);
                const QString stem = first.left(first.size() - 1);
                if (!stem.isEmpty() && what == stem + QStringLiteral("0 ") + stem + QLatin1Char('1'))
                    what = stem;
            }
        }
        if (!(QFileInfo(file).permissions() & QFile::WriteOwner))
            what += QStringLiteral(" ro");
        return what;
    }

    // Every file of the dictionary folder and of "out", hidden ones too, as "dict/a.yomira=A".
    QStringList files() const
    {
        QStringList all;
        for (const QString &folder : QStringList{dict(), root() + QStringLiteral("out/")}) {
            const QString prefix = folder == dict() ? QStringLiteral("dict/") : QStringLiteral("out/");
            const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
            for (const QString &name : names)
                all << prefix + name + QLatin1Char('=') + content(folder + name);
        }
        all.sort();
        return all;
    }

private:
    QTemporaryDir m_dir;
    QString m_under;
};

// The manager over an installation, started.
struct Harness
{
    explicit Harness(const Installation &installation)
        : program(installation.programFolder(), ManagerCommands::Outside{boxes, dialogs, starter, urls})
    {
        program.start();
    }

    ManagerWindow &window() { return program.window(); }
    void click(ManagerWindow::Button button) { window().button(button)->click(); }
    bool shown(ManagerView::Panel panel) { return window().isPanelShown(panel); }
    void answer(ManagerView::Panel panel, bool yes)
    {
        OverlayPanel *sheet = window().panel(panel);
        (yes ? sheet->yesButton() : sheet->noButton())->click();
    }
    bool select(const QString &name)
    {
        const QList<QListWidgetItem *> found = window().fileList()->findItems(name, Qt::MatchExactly);
        if (found.isEmpty())
            return false;
        window().fileList()->setCurrentItem(found.first());
        return window().selectedName() == name;
    }
    // The box texts shown, one a box.
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const FakeMessageBoxes::Box &box : boxes.shown)
            texts << box.text;
        return texts;
    }

    FakeMessageBoxes boxes;
    FakeFileDialogs dialogs;
    FakeProgramStarter starter;
    FakeUrlOpener urls;
    ManagerProgram program;
};

} // namespace ManagerFixture

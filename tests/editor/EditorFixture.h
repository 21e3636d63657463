#pragma once

// The editor under test: a temporary installation folder (the settings, the template, the
// two entry pages, the preview's host page, the entry templates and the character tables of
// the assembled installation), the real window and commands, entry and preview pages that hold what they
// are given as plain strings, canned file dialogs, a clipboard of its own and a URL opener
// that only takes notes.

#include "DictionaryFixture.h"
#include "Editor.h"
#include "EditorPanel.h"
#include "EditorWindow.h"
#include "EntryPage.h"
#include "FakeFileDialogs.h"
#include "FakeUrlOpener.h"
#include "CommandBar.h"
#include "PreviewPage.h"
#include "outside/ClipboardAccess.h"
#include "text/TextFiles.h"

#include <QAction>
#include <algorithm>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace EditorFixture {

// The pieces of an installation the editor reads, in a folder the test may change.
class Installation
{
public:
    Installation()
    {
        const QString from = QStringLiteral(YOMIRA_INSTALL_DIR "/");
        QDir().mkpath(programFolder());
        QDir().mkpath(filesFolder());
        QDir().mkpath(sysFolder());
        QDir().mkpath(root() + QStringLiteral("ui"));
        for (const char *file : {"yomira.ini", "yomiraedit/data.yms", "yomiraedit/input.htm", "yomiraedit/inputb.htm",
                                 "yomiraedit/entry.css", "ui/NVQXYOMIRA.htm", "ui/content.css"})
            QFile::copy(from + QLatin1String(file), root() + QLatin1String(file));
        for (int number = 401; number <= 414; ++number) {
            const QString name = QStringLiteral("sys/%1.sys").arg(number);
            QFile::copy(from + name, root() + name);
        }
    }

    QString root() const { return m_dir.path() + QStringLiteral("/"); }
    QString programFolder() const { return root() + QStringLiteral("yomiraedit/"); }
    QString filesFolder() const { return root() + QStringLiteral("files/"); }
    QString sysFolder() const { return root() + QStringLiteral("sys/"); }
    QString file(const QString &name) const { return filesFolder() + name; }

    // A dictionary file holding `entries` (texts as typed), in file order.
    QString dictionary(const QString &name, const QList<EntryRecord> &entries) const
    {
        QList<EntryRecord> stored;
        for (const EntryRecord &typed : entries)
            stored.append(DictionaryAppender::storedFromTyped(typed));
        const QString path = file(name);
        return DictionaryFixture::makeDictionary(path, stored) ? path : QString();
    }

private:
    QTemporaryDir m_dir;
};

inline EntryRecord typed(const QString &reading, const QString &senses = QString(), bool chineseToJapanese = false)
{
    EntryRecord record;
    record.jiaming = reading;
    record.jieshi = senses;
    record.hanri = chineseToJapanese;
    return record;
}

// A dictionary file of two records, b (乙) and c (丙), for the commands on whole files.
inline QString twoRecordDictionary(const Installation &installation, const QString &name)
{
    return installation.dictionary(name, {typed(QStringLiteral("b"), QStringLiteral("[1.1]乙")),
                                          typed(QStringLiteral("c"), QStringLiteral("[1.1]丙"))});
}

// A file made by hand, outside the editor, whose records hold what the entry page does not
// give back as stored: line breaks in a one-line field and CR LF in a text area (a), a lone
// CR (b), Null fields (c), a reading longer than the file allows behind a NUL, at which the
// file's own length check stops (d), and a Chinese-to-Japanese record with CR LF (e).
inline QString handMadeDictionary(const Installation &installation, const QString &name)
{
    const QString path = installation.dictionary(name, {typed(QStringLiteral("a")), typed(QStringLiteral("b")),
                                                        typed(QStringLiteral("c")), typed(QStringLiteral("d")),
                                                        typed(QStringLiteral("e"), QString(), true)});
    const char *changes[] = {
        "UPDATE zhubiao SET jiaming = 'a' || char(13, 10) || 'a', jieshi = '[1.1]一' || char(13, 10) || '[1.2]二', "
        "yindiao = '', hanzi = '' WHERE jiamingB = 'a'",
        "UPDATE zhubiao SET ziliao = '补' || char(13) || '充', liju = char(13), fenlei = '类 ' WHERE jiamingB = 'b'",
        "UPDATE zhubiao SET jiaming = NULL, yindiao = NULL, hanzi = NULL, cixing = NULL, jieshi = NULL, liju = NULL, "
        "lijujieshi = NULL, fenlei = NULL, ziliao = NULL WHERE jiamingB = 'c'",
        "UPDATE zhubiao SET jiaming = char(0) || replace(hex(zeroblob(32768)), '0', 'か'), jieshi = '[1.1]长' "
        "WHERE jiamingB = 'd'",
        "UPDATE zhubiao SET yindiao = '1' || char(13, 10), lijujieshi = char(13, 10) || '[1.1.1]译' WHERE jiamingB = 'e'",
    };
    for (const char *change : changes) {
        if (path.isEmpty() || !DictionaryFixture::alter(path, QString::fromUtf8(change)))
            return QString();
    }
    return path;
}

// The records of a file in file order, read as stored.
inline QList<EntryRecord> stored(const QString &path)
{
    QList<EntryRecord> records;
    DictionaryFile file;
    if (!file.Open(path, DictionaryFixture::password(), DictionaryFile::Order::Editor))
        return records;
    std::vector<std::pair<qint64, EntryRecord>> byRow;
    for (int i = 0; i < file.records().RecordCount(); ++i)
        byRow.emplace_back(file.records().RowIdAt(i), file.EntryAt(i));
    std::sort(byRow.begin(), byRow.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &row : byRow)
        records.append(row.second);
    return records;
}

// SQLite's type of one field of the record with `rowid`: "null", "text", "integer".
inline QString fieldType(const QString &path, qint64 rowid, const QString &field)
{
    Database db;
    if (!db.open(path, Database::OpenMode::ReadOnly))
        return QString();
    return db.scalar(QStringLiteral("SELECT typeof(") + field + QStringLiteral(") FROM zhubiao WHERE rowid = ?"),
                     {rowid}).toString();
}

// Makes every write to the file fail at once, as a file that refuses writes would, and
// lets writes through again.
inline bool refuseWrites(const QString &path)
{
    for (const char *write : {"UPDATE", "INSERT", "DELETE"}) {
        if (!DictionaryFixture::alter(path, QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON zhubiao "
                                                           "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                                .arg(QLatin1String(write))))
            return false;
    }
    return true;
}

inline bool allowWrites(const QString &path)
{
    for (const char *write : {"UPDATE", "INSERT", "DELETE"}) {
        if (!DictionaryFixture::alter(path, QStringLiteral("DROP TRIGGER refuse_%1").arg(QLatin1String(write))))
            return false;
    }
    return true;
}

// The entry page as plain strings. Like the real page it answers later, with what it holds
// by then, and a new page file empties its fields. With `likeTheBrowser` it changes the
// texts it is given as the browser does: a one-line field drops line breaks, a text area
// makes CR LF and a lone CR into LF.
class FakeEntryPage : public EntryPage
{
public:
    QString form;
    EntryFields fields;
    int forms = 0;
    int fetches = 0;
    bool likeTheBrowser = false;
    QList<HtmlPane::EditCommand> editCommands;

    void setForm(const QString &html) override
    {
        form = html;
        fields = EntryFields();
        ++forms;
    }
    void setFields(const EntryFields &value) override
    {
        fields = value;
        if (!likeTheBrowser)
            return;
        for (int i = 0; i < EntryFields::Count; ++i) {
            QString &text = fields.texts[size_t(i)];
            const bool textArea = i == 4 || i == 5 || i == 6 || i == 8; // T5, T6, T7, T9
            if (textArea) {
                text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
                text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            } else {
                text.remove(QLatin1Char('\r'));
                text.remove(QLatin1Char('\n'));
            }
        }
    }
    void showRecordFields(const EntryFields &value,
                          std::function<void(const std::optional<EntryFields> &)> asGivenBack) override
    {
        setFields(value);
        // Not after the page (and the editor before it) has gone.
        QTimer::singleShot(0, &m_alive, [asGivenBack, untouched = fields] { asGivenBack(untouched); });
    }
    void fetchFields(std::function<void(const std::optional<EntryFields> &)> answer) override
    {
        ++fetches;
        QTimer::singleShot(0, [this, answer] { answer(fields); });
    }
    QString selection;
    void fetchSelectedText(std::function<void(const QString &)> answer) override
    {
        QTimer::singleShot(0, [this, answer] { answer(selection); });
    }
    void runEditCommand(HtmlPane::EditCommand command) override { editCommands << command; }

    QString &field(int number) { return fields.texts[size_t(number - 1)]; }

private:
    QObject m_alive;
};

// The preview page as a string: the entry it shows last.
class FakePreviewPage : public PreviewPage
{
public:
    QString entry;
    int shows = 0;

    void showEntry(const QString &entryHtml) override
    {
        entry = entryHtml;
        ++shows;
    }
};

class FakeClipboard : public ClipboardAccess
{
public:
    QString held;

    QString text() const override { return held; }
    void setText(const QString &text) override { held = text; }
};

// The window and the commands over the fake page and dialogs.
struct Harness
{
    const Installation &installation;
    EditorWindow window;
    FakeEntryPage page;
    FakePreviewPage preview;
    FakeFileDialogs dialogs;
    FakeUrlOpener urls;
    FakeClipboard clipboard;
    Editor editor;

    explicit Harness(const Installation &in)
        : installation(in)
        , window(in.programFolder())
        , editor(window, page, preview, EditorOutside{dialogs, urls, clipboard}, in.programFolder())
    {
        editor.start();
    }

    CommandBar &commands() { return *window.commands(); }

    // What a click on the button does (nothing when it is disabled), until the commands
    // have run.
    bool choose(const QString &key)
    {
        commands().action(key)->trigger();
        return settle();
    }
    bool settle()
    {
        QCoreApplication::processEvents(); // what is posted to run next (a close, say)
        return QTest::qWaitFor([this] { return !editor.queue().isBusy(); }, 10000);
    }

    bool open(const QString &path)
    {
        dialogs.answer = path;
        return choose(QStringLiteral("MENU:FILE:打开")) && editor.document();
    }
    bool answer(EditorWindow::Panel panel, int button)
    {
        window.panel(panel)->button(button)->click();
        return settle();
    }
    bool shown(EditorWindow::Panel panel) const { return window.isPanelShown(panel); }
    QString errorReason() const { return window.panel(EditorWindow::Panel::Error)->detail(); }
    QString pageFile(const char *name) const
    {
        return ReadTextFile(installation.programFolder() + QLatin1String(name), TextEncoding::Gbk).value_or(QString());
    }
    bool showsJapanesePage() const { return page.form == pageFile("input.htm"); }
    bool showsChinesePage() const { return page.form == pageFile("inputb.htm"); }
};

} // namespace EditorFixture

/*
 * Builds all labels once, then switches their text and visibility as the speech engine's state
 * becomes known. The constructor either shows a state that is already settled or starts the timer
 * and waits. After that the engine's signal leads to showAnswer and the timer to showNoAnswer;
 * both ask the engine for its present state, since neither is handed one.
 */
#include "VoiceCheckWindow.h"

#include "CjkFont.h"
#include "QtRepeatTimer.h"
#include "SpeechEngine.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QLatin1String InstallCommand("sudo apt-get install speech-dispatcher-espeak-ng");

QString foundText(const QString &voiceName)
{
    return QStringLiteral("已找到日语语音：%1\n\n词典和背单词程序可以用它朗读日语。点“试听”可以听一句日语。")
        .arg(voiceName);
}

QString missingText()
{
    return QStringLiteral("没有找到日语语音。\n\n"
                          "词典和背单词程序朗读日语时，需要语音服务 speech-dispatcher 的日语语音。"
                          "请系统管理员在终端中运行下面的命令来安装：");
}

QString afterInstallText()
{
    return QStringLiteral("安装完成后，再运行一次本程序即可确认。没有日语语音时，其他功能照常使用，只是不能朗读。");
}

QString noAnswerText()
{
    // The seconds come from the constant by whole-number division, 30000 / 1000 = 30, so the text
    // follows a changed limit as long as that is a multiple of 1000.
    return QStringLiteral("语音服务 speech-dispatcher 在 %1 秒内没有回应，无法确认是否有日语语音。\n\n"
                          "这不表示缺少日语语音：请稍后再运行一次本程序。"
                          "语音服务回应之前，词典和背单词程序不会朗读，其他功能照常使用。")
        .arg(VoiceCheckWindow::NoAnswerMs / 1000);
}

QLabel *wrappedLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText); // the voice's name comes from outside
    label->setWordWrap(true);
    return label;
}

} // namespace

// Without a factory the timer is a child of the window and is deleted with it. The engine is held
// by reference and must outlive the window.
VoiceCheckWindow::VoiceCheckWindow(SpeechEngine &engine, const RepeatTimerFactory &timers, QWidget *parent)
    : QDialog(parent)
    , m_engine(engine)
    , m_noAnswerTimer(timers ? timers(this) : new QtRepeatTimer(this))
{
    setWindowTitle(title());
    QFont font = this->font();
    CjkFont::putFirst(font);
    setFont(font);

    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);

    m_message = wrappedLabel(checkingText(), this);
    m_command = new QLabel(InstallCommand, this);
    m_command->setTextFormat(Qt::PlainText);
    // Lets the user select and copy the command instead of typing it.
    m_command->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_command->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_command->setContentsMargins(16, 8, 16, 8);
    // Stays hidden until a voice is known to be missing; installCommand() relies on this flag.
    m_command->hide();
    m_afterInstall = wrappedLabel(afterInstallText(), this);
    m_afterInstall->hide();

    auto *texts = new QVBoxLayout;
    texts->addWidget(m_message);
    texts->addWidget(m_command);
    texts->addWidget(m_afterInstall);
    texts->addStretch();

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // A Close button has the reject role, so pressing it emits rejected and ends a running exec().
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("关闭"));

    auto *body = new QHBoxLayout;
    body->addWidget(icon);
    body->addSpacing(12);
    body->addLayout(texts, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(m_buttons);
    setMinimumWidth(460);

    // Connected before the state is read, so that an answer given in between is not lost.
    connect(&engine, &SpeechEngine::voiceKnown, this, &VoiceCheckWindow::showAnswer);
    connect(m_noAnswerTimer, &RepeatTimer::timeout, this, &VoiceCheckWindow::showNoAnswer);
    if (engine.voiceState() == SpeechEngine::VoiceState::Searching) {
        m_noAnswerTimer->setInterval(NoAnswerMs);
        m_noAnswerTimer->start();
    } else {
        // The engine settled before this window existed, so its signal may not come again; the
        // state is shown directly and the timer never starts.
        showAnswer();
    }
}

void VoiceCheckWindow::showAnswer()
{
    // Stopped first, so that the no-answer text cannot replace an answer already shown.
    m_noAnswerTimer->stop();
    switch (m_engine.voiceState()) {
    case SpeechEngine::VoiceState::Searching:
        return;
    case SpeechEngine::VoiceState::Found:
        m_voiceFound = true;
        m_message->setText(foundText(m_engine.voiceName()));
        m_command->hide();
        m_afterInstall->hide();
        // Made at the first answer with a voice; a repeated signal must not add a second button.
        if (!m_listen) {
            m_listen = m_buttons->addButton(QStringLiteral("试听"), QDialogButtonBox::ActionRole);
            connect(m_listen, &QPushButton::clicked, this, [this] { m_engine.speak(sampleSentence()); });
        }
        return;
    case SpeechEngine::VoiceState::Missing:
        m_message->setText(missingText());
        m_command->show();
        m_afterInstall->show();
        return;
    }
}

// Changes nothing but the message. The connection to the engine stays, which is how a late answer
// still reaches showAnswer.
void VoiceCheckWindow::showNoAnswer()
{
    m_noAnswerTimer->stop();
    // An answer that comes later still replaces this one.
    if (m_engine.voiceState() == SpeechEngine::VoiceState::Searching)
        m_message->setText(noAnswerText());
}

QString VoiceCheckWindow::message() const
{
    return m_message->text();
}

QString VoiceCheckWindow::installCommand() const
{
    // isHidden() tells whether the label itself was hidden, so the result is right even before the
    // window is shown; isVisible() would be false until then.
    return m_command->isHidden() ? QString() : m_command->text();
}

QString VoiceCheckWindow::title()
{
    return QStringLiteral("日语语音检查");
}

QString VoiceCheckWindow::checkingText()
{
    return QStringLiteral("正在检查语音……");
}

QString VoiceCheckWindow::sampleSentence()
{
    return QStringLiteral("こんにちは。日本語の読み上げができます。");
}

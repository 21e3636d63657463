#include "VoiceCheckWindow.h"

#include "CjkFont.h"
#include "SelectJapaneseVoice.h"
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

QLabel *wrappedLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText); // the voice's name comes from outside
    label->setWordWrap(true);
    return label;
}

} // namespace

VoiceCheckWindow::VoiceCheckWindow(SpeechEngine &engine, QWidget *parent)
    : QDialog(parent)
    , m_engine(engine)
{
    setWindowTitle(QStringLiteral("日语语音检查"));
    QFont font = this->font();
    CjkFont::putFirst(font);
    setFont(font);

    const int voice = FirstJapaneseVoice(engine);
    m_voiceFound = voice >= 0 && engine.selectVoice(voice);

    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("关闭"));

    if (m_voiceFound) {
        m_message = wrappedLabel(foundText(engine.voices().at(voice).name), this);
        texts->addWidget(m_message);
        m_listen = buttons->addButton(QStringLiteral("试听"), QDialogButtonBox::ActionRole);
        connect(m_listen, &QPushButton::clicked, this, [this] { m_engine.speak(sampleSentence()); });
    } else {
        m_message = wrappedLabel(missingText(), this);
        m_command = new QLabel(InstallCommand, this);
        m_command->setTextFormat(Qt::PlainText);
        m_command->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        m_command->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        m_command->setContentsMargins(16, 8, 16, 8);
        texts->addWidget(m_message);
        texts->addWidget(m_command);
        texts->addWidget(wrappedLabel(afterInstallText(), this));
    }
    texts->addStretch();

    auto *body = new QHBoxLayout;
    body->addWidget(icon);
    body->addSpacing(12);
    body->addLayout(texts, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(buttons);
    setMinimumWidth(460);
}

QString VoiceCheckWindow::message() const
{
    return m_message->text();
}

QString VoiceCheckWindow::installCommand() const
{
    return m_command ? m_command->text() : QString();
}

QString VoiceCheckWindow::sampleSentence()
{
    return QStringLiteral("こんにちは。日本語の読み上げができます。");
}

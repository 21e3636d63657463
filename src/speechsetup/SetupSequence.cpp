/*
 * Loads the settings once, then takes the steps in turn: look up the value, check the file it
 * names, run it and sort the outcome. Two flags and a list collect the outcomes over the loop.
 * Only after the last step are they turned into one box, if there is anything to say, and into the
 * return value.
 */
#include "SetupSequence.h"

#include "CIniFile.h"
#include "InstalledFile.h"
#include "StepRunner.h"
#include "VoiceCheckExit.h"
#include "VoiceCheckWindow.h"
#include "install/InstallLayout.h"
#include "outside/MessageBoxes.h"

#include <QStringList>

namespace {

struct Step {
    const char *key;
    QString defaultValue; // used only when the key is missing
};

// The voice check of the installation, as lang.ini names it.
QString voiceCheck()
{
    using namespace InstallLayout;
    return QLatin1String(SpeechFolder) + QLatin1Char(PathSep) + QLatin1String(VoiceCheckProgram);
}

// The order here is the order of running. SPCH alone has a program to fall back on; the other keys
// default to an empty value, which run() skips.
QList<Step> steps()
{
    return {{"SPCH", voiceCheck()}, {"SOUND", {}}, {"OTHER", {}}, {"LANG", {}}};
}

QString voiceCheckOpenText()
{
    const QString window = VoiceCheckWindow::title();
    return QStringLiteral("%1已经打开，这次没有再检查日语语音。请在已经打开的“%1”窗口中查看结果。").arg(window);
}

const QLatin1String SetupSection("SETUP");

} // namespace

SetupSequence::SetupSequence(const QString &programFolder, StepRunner &runner, MessageBoxes &boxes,
                             const QString &title)
    : m_folder(programFolder)
    , m_runner(runner)
    , m_boxes(boxes)
    , m_title(title)
{
}

int SetupSequence::run()
{
    CIniFile settings;
    const QString settingsPath = m_folder + QLatin1String(InstallLayout::SpeechSetupSettings);
    if (!settings.Load(settingsPath)) {
        m_boxes.show(m_title, QStringLiteral("无法获得安装文件配置！\n%1").arg(settingsPath),
                     MessageBoxes::Icon::Warning, MessageBoxes::Buttons::Ok);
        return 1;
    }

    // Resolved through InstalledFile just as the steps are, so that the two paths can be compared.
    // The comparison is needed because another program may end with 2 for its own reasons; that
    // counts as a plain failure.
    const QString voiceCheckPath = InstalledFile(m_folder, voiceCheck()).path();
    bool allEnded = true;
    bool voiceCheckWasOpen = false;
    QStringList notRun;
    for (const Step &step : steps()) {
        const QString key = QLatin1String(step.key);
        const QString value = settings.GetString(SetupSection, key, step.defaultValue);
        // A key that is present but empty, such as "SPCH=", switches its step off: the default
        // replaces a missing key, not an empty value. A skipped step does not spoil the result.
        if (value.isEmpty())
            continue;
        QString problem;
        const InstalledFile program(m_folder, value);
        // The first check that fails supplies the reason, and the program is not started.
        if (program.liesOutside()) {
            problem = QStringLiteral("位于安装文件夹之外");
        } else if (!program.exists()) {
            problem = QStringLiteral("在安装文件夹中找不到");
        } else if (!program.isExecutableFile()) {
            problem = QStringLiteral("不是可以运行的程序");
        } else {
            const std::optional<int> exitCode = m_runner.RunAndWait(program.path());
            if (!exitCode)
                problem = QStringLiteral("无法启动");
            else if (*exitCode == VoiceCheckExit::AlreadyOpen && program.path() == voiceCheckPath)
                voiceCheckWasOpen = true; // it brought the open one forward and looked for nothing
            else if (*exitCode != 0)
                allEnded = false; // the step has said why itself
        }
        // Empty for a step that started, whatever its exit code. A step ending with 1 therefore
        // makes run() return 1 without being listed in the box.
        if (!problem.isEmpty()) {
            notRun.append(QStringLiteral("%1=%2（%3）").arg(key, value, problem));
            allEnded = false;
        }
    }

    QStringList said;
    if (voiceCheckWasOpen)
        said.append(voiceCheckOpenText());
    if (!notRun.isEmpty()) {
        said.append(QStringLiteral("以下安装步骤没有运行：\n\n%1\n\n请检查安装文件夹中 %2 的 [SETUP] 一节。")
                        .arg(notRun.join(QLatin1Char('\n')), QLatin1String(InstallLayout::SpeechSetupSettings)));
    }
    if (!said.isEmpty()) {
        m_boxes.show(m_title, said.join(QStringLiteral("\n\n")),
                     notRun.isEmpty() ? MessageBoxes::Icon::Information : MessageBoxes::Icon::Warning,
                     MessageBoxes::Buttons::Ok);
    }
    // An open voice check leaves allEnded true, so it has to be tested separately: nothing was
    // looked for, and that is no success.
    return allEnded && !voiceCheckWasOpen ? 0 : 1;
}

/*
 * Turns the outcome of SingleInstance::claim() into what the start does next: go on, or end with
 * an exit code. An unanswered request and a refused lock share one ending, which tells the user
 * and returns 1.
 */
#include "SingleInstanceStart.h"

#include "SingleInstance.h"
#include "outside/MessageBoxes.h"

#include <cstdio>

namespace {

// A Latin name stands apart from the Chinese text; a Chinese one runs on.
QString nameBeforeText(const QString &program)
{
    // The last character decides: "Notes" gets a space, while an empty name or one ending in a
    // Chinese character gets none.
    const bool latinName = !program.isEmpty() && program.back().unicode() < 0x80;
    return program + (latinName ? QStringLiteral(" ") : QString());
}

} // namespace

std::optional<int> ClaimOrHandOver(SingleInstance &instance, const QString &program, MessageBoxes &boxes,
                                   int handedOverCode)
{
    QString text;
    switch (instance.claim()) {
    case SingleInstance::Claim::Running:
        return std::nullopt;
    case SingleInstance::Claim::HandedOver:
        return handedOverCode;
    case SingleInstance::Claim::NotAnswering:
        text = NotAnsweringText(program);
        break;
    case SingleInstance::Claim::LockRefused:
        text = LockRefusedText(program, instance.lockProblem());
        break;
    }
    // Standard error comes first, so the message is out before the box is shown.
    std::fprintf(stderr, "%s: %s\n", qPrintable(program), qPrintable(text));
    boxes.show(program, text, MessageBoxes::Icon::Warning, MessageBoxes::Buttons::Ok);
    return 1;
}

QString NotAnsweringText(const QString &program)
{
    return nameBeforeText(program)
        + QStringLiteral("已经在运行，但没有响应。请稍后再试；如果它一直没有响应，请结束它，然后重新启动。");
}

QString LockRefusedText(const QString &program, const QString &problem)
{
    // arg() applies to the literal alone, so a "%1" in the program's name stays as it is.
    return nameBeforeText(program)
        + QStringLiteral("无法确认自己是否已经在运行：锁文件 %1。请删除它，然后重新启动。").arg(problem);
}

#include "SingleInstanceStart.h"

#include "SingleInstance.h"
#include "outside/MessageBoxes.h"

#include <cstdio>

std::optional<int> ClaimOrHandOver(SingleInstance &instance, const QString &program, MessageBoxes &boxes)
{
    switch (instance.claim()) {
    case SingleInstance::Claim::Running:
        return std::nullopt;
    case SingleInstance::Claim::HandedOver:
        return 0;
    case SingleInstance::Claim::NotAnswering:
        break;
    }
    const QString text = NotAnsweringText(program);
    std::fprintf(stderr, "%s: %s\n", qPrintable(program), qPrintable(text));
    boxes.show(program, text, MessageBoxes::Icon::Warning, MessageBoxes::Buttons::Ok);
    return 1;
}

QString NotAnsweringText(const QString &program)
{
    // A Latin name stands apart from the Chinese text; a Chinese one runs on.
    const bool latinName = !program.isEmpty() && program.back().unicode() < 0x80;
    return program + (latinName ? QStringLiteral(" ") : QString())
        + QStringLiteral("已经在运行，但没有响应。请稍后再试；如果它一直没有响应，请结束它，然后重新启动。");
}

#pragma once

#include <QFont>

// The launcher's "宋体" at a pixel size: the desktop's Song-style CJK font (Noto Serif CJK),
// with the sans CJK font behind it.
QFont SongtiFont(int pixelSize, int weight = QFont::Normal);

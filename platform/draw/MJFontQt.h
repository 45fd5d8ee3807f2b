#pragma once
// Inside the drawing layer only: what a font holds.

#include <QFont>

#include <mutex>
#include <unordered_map>

#include "platform/draw/MJFont.h"

struct MJFont::Impl
{
    MJFontDesc desc;
    std::string family;
    bool symbol = false;
    int pixelSize = 11;
    QFont font;
    MJTextMetrics metrics;
    std::mutex lock;
    std::unordered_map<char32_t, int> advances;
};

#pragma once
// Looking at drawn pixels: which have a colour, which a closed line of
// pixels keeps in, and an enlarged copy saved for a person to look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/draw/MJBitmap.h"

// Which pixels have the colour, row by row.
inline std::vector<bool> MJDrawTestPixelsOf(const MJBitmap& b, MJColour colour)
{
    std::vector<bool> in;
    for (int y = 0; y < b.GetHeight(); ++y)
        for (int x = 0; x < b.GetWidth(); ++x)
            in.push_back(b.GetPixel(x, y) == colour);
    return in;
}

// Marks with mark the pixels reached from start (or, without one, from the
// border of the picture) by steps to the pixel above, below, left or right
// through pixels that are 0 in cells. A closed line of pixels, even one
// that steps diagonally, keeps these steps out. Answers how many it marked.
inline int MJDrawTestFlood(int w, int h, std::vector<int>& cells, int mark, int start = -1)
{
    int count = 0;
    std::vector<int> todo;
    auto visit = [&](int x, int y)
    {
        if (x < 0 || y < 0 || x >= w || y >= h || cells[y * w + x] != 0)
            return;
        cells[y * w + x] = mark;
        ++count;
        todo.push_back(y * w + x);
    };
    if (start >= 0)
        visit(start % w, start / w);
    else
    {
        for (int x = 0; x < w; ++x)
        {
            visit(x, 0);
            visit(x, h - 1);
        }
        for (int y = 0; y < h; ++y)
        {
            visit(0, y);
            visit(w - 1, y);
        }
    }
    while (!todo.empty())
    {
        int i = todo.back();
        todo.pop_back();
        visit(i % w - 1, i / w);
        visit(i % w + 1, i / w);
        visit(i % w, i / w - 1);
        visit(i % w, i / w + 1);
    }
    return count;
}

// The pixels outside a line of wall pixels: reached from the picture's border
// without entering the wall.
inline std::vector<bool> MJDrawTestOutside(const MJBitmap& b, const std::vector<bool>& wall)
{
    std::vector<int> cells(wall.begin(), wall.end());
    MJDrawTestFlood(b.GetWidth(), b.GetHeight(), cells, 2);
    std::vector<bool> outside;
    for (int c : cells)
        outside.push_back(c == 2);
    return outside;
}

// The holes that lines of ink close in: the sizes of the groups of other
// pixels, joined across pixel edges, that cannot be reached from the border.
inline std::vector<int> MJDrawTestHoles(const MJBitmap& b, MJColour ink)
{
    std::vector<bool> wall = MJDrawTestPixelsOf(b, ink);
    std::vector<int> cells(wall.begin(), wall.end());
    MJDrawTestFlood(b.GetWidth(), b.GetHeight(), cells, 2);
    std::vector<int> sizes;
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i] == 0)
            sizes.push_back(
                MJDrawTestFlood(b.GetWidth(), b.GetHeight(), cells, 3, static_cast<int>(i)));
    return sizes;
}

// Saves the picture eight times enlarged beside the test program (the
// build's bin/ folder), for a person to look at.
inline void MJDrawTestSaveEnlarged(const MJBitmap& b, const std::string& name)
{
    const int scale = 8;
    MJBitmap big(b.GetWidth() * scale, b.GetHeight() * scale);
    for (int y = 0; y < big.GetHeight(); ++y)
        for (int x = 0; x < big.GetWidth(); ++x)
            big.SetPixel(x, y, b.GetPixel(x / scale, y / scale));
    std::filesystem::path file =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / (name + ".png");
    EXPECT_TRUE(big.SavePNG(file.string())) << file;
}

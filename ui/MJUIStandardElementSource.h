#pragma once
// The framework's own element source: the File, Edit, Help, Window, Arrange
// and transform-reset commands every editor shares, their sub-menus and the
// zoom combo, with the framework's command pictures.

#include "ui/MJUIElementSource.h"

class MJUIStandardElementSource : public MJUIElementSource
{
public:
    // {2A32777B-2B6A-4CD4-9BBC-603CDEF8329D}
    static const MJOSGUID ms_guid;

    MJUIStandardElementSource();
};

// The framework library's own module: its string table and its bitmaps
// (the command strips 7000 and 7001).
MJOSModule& MJUIGetModule();

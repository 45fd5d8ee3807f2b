#pragma once
// The elements of the text format toolbar: the style commands, the font and
// size combo boxes, the text colour drop-down, the justification commands,
// the commands that create text objects, and the docking toolbar that holds
// the most used of them.
#include "platform/os/MJOSModule.h"
#include "ui/MJUIElementSource.h"

class MJATextUIElementSource : public MJUIElementSource
{
public:
    // {7327E6B3-B7ED-4CE6-9C99-2BCB59DF9E95}
    static const MJOSGUID ms_guid;

    enum ElementId : int
    {
        BoldId = 1,
        ItalicId = 2,
        UnderlineId = 3,
        SubscriptId = 4,
        SuperscriptId = 5,
        FontNameId = 6,
        FontSizeId = 7,
        ColourId = 8,
        LeftJustifyId = 11,
        CentreJustifyId = 12,
        RightJustifyId = 13,
        FullJustifyId = 14,
        ToolbarId = 15,
        CreateTextId = 100,
        CreateEditTextId = 101
    };

    // The strip of the command pictures, 16 x 15 each.
    static constexpr unsigned CommandBitmapId = 131;
    // The colour button's picture; its well is the bottom 5 rows.
    static constexpr unsigned ColourWellBitmapId = 6001;

    MJATextUIElementSource();
    ~MJATextUIElementSource() override;
};

// The rich text library's own module: the texts of its elements and its
// command pictures.
MJOSModule& MJATextGetModule();

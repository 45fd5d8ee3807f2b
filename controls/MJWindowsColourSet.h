#pragma once
// The system colours the control library draws with, read once and kept;
// read again after the desktop's colours change.

#include "platform/draw/MJDrawTypes.h"

class MJWindowsColourSet
{
public:
    // Reads every system colour again.
    static void UpdateSystemColours();
    // The kept value of a system colour index (as MJGetSysColour takes).
    static MJColour GetColour(int index);
};

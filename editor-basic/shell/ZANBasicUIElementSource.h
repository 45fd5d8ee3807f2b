#pragma once
// The basic editor's own commands: Options..., Run Last Published and the
// drop-down of the background colour behind object definitions. The frames
// that show these commands register the source with the UI manager.

#include "ui/MJUIElementSource.h"

class ZANBasicUIElementSource : public MJUIElementSource
{
public:
    // 1B87964E-F747-4AB7-8F9B-C3964FC5150E
    static const MJOSGUID ms_guid;

    enum ElementId : int
    {
        OptionsId = 30,
        RunLastPublishedId = 52,
        ObjectBackgroundColourId = 201
    };

    ZANBasicUIElementSource();
    ~ZANBasicUIElementSource() override;
};

#pragma once
// The catalogue of the shape editor's user-interface elements: its tool and
// point commands, the line colour, line width and fill controls, the shape
// creation drop-downs, the preset-shape menu and the "Shape" toolbar
// (Show Tree View, a separator, Tool Selection, Polyline Tool, a separator,
// line colour, line width, fill). Texts and pictures come from the object
// plug-in's module.

#include "ui/MJUIElementSource.h"

class ZANShapeUIElementSource : public MJUIElementSource
{
public:
    // The strip of command pictures, 16 by 15 pixels a tile, and the two
    // colour-well pictures of the line and fill controls.
    static constexpr unsigned CommandBitmapId = 2004;
    static constexpr unsigned FillWellBitmapId = 2007;
    static constexpr unsigned LineWellBitmapId = 2008;
    static constexpr int TotalCommandTiles = 15;
    // The category of every command: "Shape".
    static constexpr unsigned CategoryStringId = 103;

    ZANShapeUIElementSource();
    ~ZANShapeUIElementSource() override;

    // Hands one source to the UI manager, unless it holds one already.
    static void Register();
    // The text of the element's string, as the table holds it.
    static unsigned GetStringId(int elementId);
};

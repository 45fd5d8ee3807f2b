#pragma once
// The edition stage's default tool: the basic selection tool, where a double
// click on an empty part of the stage opens the movie's properties.

#include "editor-core/vector/ZANSelectionTool.h"

class HLXSelectionTool : public ZANSelectionTool
{
public:
    explicit HLXSelectionTool(IZANFrameView* frameView);
    HLXSelectionTool(const HLXSelectionTool&) = delete;
    HLXSelectionTool& operator=(const HLXSelectionTool&) = delete;
    ~HLXSelectionTool() override;

    // Runs the movie properties dialog modally for the shown timeline's
    // project; the dialog applies its own changes. Nothing without a
    // timeline in a project.
    void LeftMouseDClickNoNode(const MJDrawPoint& point, unsigned flags) override;
};

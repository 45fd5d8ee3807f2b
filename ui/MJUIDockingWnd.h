#pragma once
// A docking window: an element that is also a window the frame can dock on
// one of its sides or float. The manager owns the docking windows it is
// given and makes them from their sources' elements on demand.

#include "ui/MJUIElement.h"

class MJUIDockingWnd : public MJUIElement
{
public:
    MJUIDockingWnd() = default;
    MJUIDockingWnd(const MJOSGUID& source, int id, const MJString& category, const MJString& name)
        : MJUIElement(source, id, category, name)
    {
    }
    MJUIDockingWnd(const MJUIDockingWnd& other) = default;
};

#pragma once
// The line colour, line width and fill commands of the shape editor's
// toolbar: each changes the line or fill style of the items a derived class
// lists, as one undoable step of the undo list it names, and keeps the style
// that new shapes get ("Shape Options") in step with the user's last choice.

#include "basic-objects/shape/ZANShapeFillStyle.h"
#include "basic-objects/shape/ZANShapeLineStyle.h"
#include "platform/os/MJOSGUID.h"
#include "ui/MJUINotificationTarget.h"

#include <vector>

class MJUIElement;
class ZANShapeItem;

namespace MJEditor
{
class MJCommand;
class MJUndoList;
} // namespace MJEditor

class ZANShapeFormatEditController
{
public:
    // The shape editor's element source, and its format elements.
    static const MJOSGUID ms_element_source_GUID;
    enum ElementId : int
    {
        LineColourId = 60,
        LineWidthId = 61,
        FillColourId = 63,
    };

    virtual ~ZANShapeFormatEditController();

    // The items the commands act on.
    virtual void GetShapeItems(std::vector<ZANShapeItem*>& items) = 0;
    // None here: nothing is recorded.
    virtual MJEditor::MJUndoList* ShapeGetUndoList();
    // A new command named for the element, started in the undo list; null
    // without one.
    virtual MJEditor::MJCommand* ShapeStartCommand(int id);
    virtual void ShapeCommitCommand(MJEditor::MJCommand* command);
    virtual void ShapeCancelCommand(MJEditor::MJCommand* command);
    virtual bool IsShapeStyleAvailable();
    // The parts the listed items share; with none, nothing is marked.
    virtual ZANShapeLineStyle GetLineStyle();
    virtual ZANShapeFillStyle GetFillStyle();
    virtual void ChangeLineStyle(const ZANShapeLineStyle& style, int id);
    virtual void ChangeFillStyle(const ZANShapeFillStyle& style, int id);
    virtual void ShapeFormatSetFocus();

    // True when a row of the event map handled the notification.
    bool ProcessEventMap(MJUIEventNotification* notification);

    using MapEntry = MJUIEventMapEntry<ZANShapeFormatEditController>;
    static const MapEntry ms_event_map[];
    static const int ms_event_map_total;

protected:
    void OnShapeLineColourSelect(MJUIElement* element);
    void OnShapeLineColourCommand(MJUIElement* element);
    void OnShapeLineColourUpdate(MJUIElement* element);
    void OnShapeLineWidthComboChange(MJUIElement* element);
    void OnShapeLineWidthUpdate(MJUIElement* element);
    void OnShapeFillColourSelect(MJUIElement* element);
    void OnShapeFillColourCommand(MJUIElement* element);
    void OnShapeFillColourUpdate(MJUIElement* element);
};

#pragma once
// The drawing-tool and insert commands of the edition's stage: made on the
// stack for one notification with the frame view whose tool it changes. A
// tool command makes its tool current unless the current tool is already of
// that class (the shape creator then only switches its shape); its update
// checks the command while its tool is current. Insert Sprite and Insert
// Button add a new definition of that type with one instance at the movie's
// centre, as one undo step, and show the definitions.

#include "MJUTIL/MJString.h"
#include "platform/os/MJOSGUID.h"
#include "ui/MJUINotificationTarget.h"

class IZANFrameView;
class MJUIElement;
class MJVETool;
class ZANShapeCreatorTool;

class HLXFrameViewCommandHandler
{
public:
    using MapEntry = MJUIEventMapEntry<HLXFrameViewCommandHandler>;

    // The element sources the rows name.
    static const MJOSGUID ms_frame_source_GUID;
    static const MJOSGUID ms_basic_source_GUID;
    static const MJOSGUID ms_shape_source_GUID;
    static const MJOSGUID ms_text_source_GUID;
    static const MJOSGUID ms_ondrel_source_GUID;
    // The types the insert commands make.
    static const MJOSGUID ms_sprite_type_GUID;
    static const MJOSGUID ms_button_type_GUID;

    // The shape source's elements the rows name.
    enum ShapeElementId : int
    {
        PolylineToolId = 21,
        FreeHandToolId = 22,
        PresetShapeMenuId = 28,
        PresetShapeDropDownId = 29,
        RectangleToolId = 200,
        CircleToolId = 201,
        PresetToolId = 202,
        CreateDropDownId = 203,
        PenDropDownId = 204,
        CreateDropDown2Id = 205,
        ImportVectorFileId = 300,
    };

    // The frame view is not owned; null answers nothing.
    explicit HLXFrameViewCommandHandler(IZANFrameView* frameView);
    HLXFrameViewCommandHandler(const HLXFrameViewCommandHandler&) = delete;
    HLXFrameViewCommandHandler& operator=(const HLXFrameViewCommandHandler&) = delete;

    // Runs the first row whose element id, source and kind are the
    // notification's; true when one ran.
    bool ProcessEventMap(MJUIEventNotification* notification);

    // Inserts a new definition of the type with one instance at the centre
    // of the movie, in one command of that text. Nothing without a timeline
    // in a project or when the type is not registered.
    void InsertObject(const MJOSGUID& type, const char* undoText);

    void OnSelectionToolCommand(MJUIElement* element);
    void OnSelectionToolUpdate(MJUIElement* element);
    void OnShapeCreateToolCommand(MJUIElement* element);
    void OnShapeCreateToolUpdate(MJUIElement* element);
    void OnShapePresetToolCommand(MJUIElement* element);
    void OnShapePresetDropDownSelect(MJUIElement* element);
    void OnShapeCreateDropDownCommand(MJUIElement* element);
    void OnShapeCreateDropDownUpdate(MJUIElement* element);
    void OnShapePenDropDownCommand(MJUIElement* element);
    void OnShapePenDropDownUpdate(MJUIElement* element);
    void OnCreateTextCommand(MJUIElement* element);
    void OnCreateTextUpdate(MJUIElement* element);
    void OnCreateEditTextCommand(MJUIElement* element);
    void OnCreateEditTextUpdate(MJUIElement* element);
    void OnImageToolCommand(MJUIElement* element);
    void OnImageToolUpdate(MJUIElement* element);
    void OnGraduatedFillToolCommand(MJUIElement* element);
    void OnGraduatedFillToolUpdate(MJUIElement* element);
    void OnPolylineToolCommand(MJUIElement* element);
    void OnPolylineToolUpdate(MJUIElement* element);
    void OnFreeHandToolCommand(MJUIElement* element);
    void OnFreeHandToolUpdate(MJUIElement* element);
    void OnImportVectorFileCommand(MJUIElement* element);
    void OnImportVectorFileUpdate(MJUIElement* element);
    void OnInsertSpriteCommand(MJUIElement* element);
    void OnInsertButtonCommand(MJUIElement* element);
    void OnCommandEnable(MJUIElement* element);

    static const MapEntry ms_event_map[];
    static const int ms_event_map_total;

private:
    // The frame view's current tool as that class; null when it is another.
    template <class Tool> Tool* CurrentTool() const;
    // Hands the tool to the frame view, which owns it from then on.
    void Install(MJVETool* tool);
    // The current shape creator, made current first when another tool is.
    ZANShapeCreatorTool* MakeShapeCreatorCurrent();
    void InstallPolyline();
    void InstallFreeHand();

    IZANFrameView* m_frameView; // not owned
};

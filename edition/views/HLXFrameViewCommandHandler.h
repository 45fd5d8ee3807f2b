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

    // The element sources the rows name: the stage's and the basic commands
    // of the basic editor, the object plug-in's shape commands, the text
    // commands and the edition's own. Constants, so that the table is whole
    // before any library's start-up code runs.
    static constexpr MJOSGUID ms_frame_source_GUID = {
        0x6F63062F, 0xDA01, 0x4C05, {0x91, 0xB9, 0x12, 0xD9, 0x3E, 0x6C, 0xB2, 0x7C}};
    static constexpr MJOSGUID ms_basic_source_GUID = {
        0x1B87964E, 0xF747, 0x4AB7, {0x8F, 0x9B, 0xC3, 0x96, 0x4F, 0xC5, 0x15, 0x0E}};
    static constexpr MJOSGUID ms_shape_source_GUID = {
        0xEABACAE1, 0xBAFE, 0x458B, {0x8C, 0xD1, 0x2E, 0x94, 0x26, 0x23, 0x4D, 0x88}};
    static constexpr MJOSGUID ms_text_source_GUID = {
        0x7327E6B3, 0xB7ED, 0x4CE6, {0x9C, 0x99, 0x2B, 0xCB, 0x59, 0xDF, 0x9E, 0x95}};
    static constexpr MJOSGUID ms_ondrel_source_GUID = {
        0xACF3FD39, 0x0DAD, 0x40FD, {0x83, 0x69, 0xB8, 0x2A, 0x54, 0xB3, 0x5D, 0x73}};
    // The types the insert commands make: the sprite and the button.
    static constexpr MJOSGUID ms_sprite_type_GUID = {
        0xA86A7577, 0xBFD7, 0x4872, {0xBC, 0x0F, 0x13, 0x4B, 0xDF, 0xEB, 0x41, 0x0E}};
    static constexpr MJOSGUID ms_button_type_GUID = {
        0x4AEAC96E, 0x8B1A, 0x4F69, {0x9F, 0x79, 0x18, 0x46, 0x97, 0xDD, 0x9C, 0x65}};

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

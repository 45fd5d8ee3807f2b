#pragma once
// The basic editor's element sources: the movie, scene and tool commands
// (Basic), the stage commands (Frame) and the timeline commands (Timeline),
// each with its strip of pictures. The main frame registers all three with
// the UI manager; a window may also build one of its own to fill a popup
// with copies of its elements.

#include "ui/MJUIElementSource.h"

class ZANBasicUIElementSource : public MJUIElementSource
{
public:
    // 1B87964E-F747-4AB7-8F9B-C3964FC5150E
    static const MJOSGUID ms_guid;

    enum ElementId : int
    {
        MoviePropertiesId = 1,
        InsertSceneId = 2,
        DeleteSceneId = 3,
        CutId = 4,
        CopyId = 5,
        PasteId = 6,
        DuplicateId = 7,
        CloneId = 8,
        OptionsId = 30,
        PreviewMovieId = 50,
        PreviewSceneId = 51,
        RunLastPublishedId = 52,
        ImageToolId = 100,
        GraduatedFillToolId = 101,
        ExportNameId = 200,
        // The colour drop-down of the background behind object definitions.
        ObjectBackgroundColourId = 201
    };

    ZANBasicUIElementSource();
    ~ZANBasicUIElementSource() override;
};

class ZANFrameUIElementSource : public MJUIElementSource
{
public:
    // 6F63062F-DA01-4C05-91B9-12D93E6CB27C
    static const MJOSGUID ms_guid;

    enum ElementId : int
    {
        EditId = 1,
        EditInPlaceId = 2,
        ResetRotationId = 31,
        ResetSkewId = 32,
        ResetScaleId = 33,
        ResetAllId = 34,
        SelectionToolId = 50,
        GridId = 60,
        GridSettingsId = 61,
        NoTransformHandlesId = 62,
        ObjectTransformHandlesId = 63,
        DefinitionTransformHandlesId = 64,
        ShowTransformHandlesId = 65,
        ShowStretchHandlesId = 66
    };

    ZANFrameUIElementSource();
    ~ZANFrameUIElementSource() override;
};

class ZANTimelineUIElementSource : public MJUIElementSource
{
public:
    // 80B7585B-9DDB-4FB5-8E14-248930AF88BE
    static const MJOSGUID ms_guid;

    enum ElementId : int
    {
        InsertInstanceId = 1,
        InsertObjectId = 2,
        ObjectActionsId = 3,
        SetMaskId = 4,
        UnsetMaskId = 5,
        HiddenId = 6,
        OutlineId = 7,
        StaticId = 8,
        NormalId = 9,
        NewObjectCopyMenuId = 10,
        NewObjectMenuId = 11,
        ChangeDefinitionMenuId = 12,
        ChangeDefinitionId = 13,
        LockObjectId = 14,
        RenameId = 15,
        SeparateObjectDefinitionId = 16,
        PasteNoOffsetNoCopyId = 20,
        PasteOffsetNoCopyId = 21,
        PasteNoOffsetCopyId = 22,
        PasteOffsetCopyId = 23,
        PasteCustomMenuId = 24,
        InsertKeyFrameId = 31,
        DeleteKeyFrameId = 32,
        InsertHideFrameId = 33,
        DeleteHideFrameId = 34,
        SetEffectId = 35,
        DeleteEffectId = 36,
        AddEffectId = 37,
        EditEffectId = 38,
        InsertFramesId = 60,
        FrameActionsId = 61,
        TinyId = 62,
        SmallId = 63,
        NormalSizeId = 64,
        LargeId = 65,
        CompressedId = 70,
        FrameLabelId = 71,
        DeleteFramesId = 72,
        AddSoundTrackId = 100,
        DeleteSoundTrackId = 101,
        EditSoundTrackId = 102
    };

    ZANTimelineUIElementSource();
    ~ZANTimelineUIElementSource() override;
};

/*
 * Fills three element sources, for general editing, for work on the frame and for the timeline,
 * each from a constant table of commands. Each constructor hands its class's GUID to the base,
 * sets the module, then adds its table and one bitmap. The general source also builds a colour
 * drop-down by hand, and the timeline source adds four menus. All the work is done at
 * construction; the sources share the module and the tile size but no changing state.
 */
#include "editor-basic/shell/ZANBasicUIElementSource.h"

#include <iterator>

#include "editor-basic/shell/ZANBasicCommandBitmaps.h"
#include "editor-basic/shell/ZANBasicModule.h"
#include "ui/MJUIColourDropDown.h"
#include "ui/MJUICommandBitmaps.h"

// Inside each class the plain name ms_guid means that class's own value, so three constructors
// that look alike still give the base different GUIDs.
const MJOSGUID ZANBasicUIElementSource::ms_guid = {
    0x1B87964E, 0xF747, 0x4AB7, {0x8F, 0x9B, 0xC3, 0x96, 0x4F, 0xC5, 0x15, 0x0E}};
const MJOSGUID ZANFrameUIElementSource::ms_guid = {
    0x6F63062F, 0xDA01, 0x4C05, {0x91, 0xB9, 0x12, 0xD9, 0x3E, 0x6C, 0xB2, 0x7C}};
const MJOSGUID ZANTimelineUIElementSource::ms_guid = {
    0x80B7585B, 0x9DDB, 0x4FB5, {0x8E, 0x14, 0x24, 0x89, 0x30, 0xAF, 0x88, 0xBE}};

namespace
{
// One size serves all three bitmaps, so a change here affects the tiles of every source.
constexpr MJDrawSize ms_tile(MJUICommandBitmapWidth, MJUICommandBitmapHeight);

using Basic = ZANBasicUIElementSource;
constexpr int ms_edit = static_cast<int>(ZANBasicStringCategoryEdit);
// Each row carries its own numbers, so moving a row needs no renumbering. In the last column the
// values other than -1 run from 0 to 11, each once. OptionsId is the one row in the File category.
constexpr MJUIElementSource::CommandInfo ms_basic_commands[] = {
    {Basic::MoviePropertiesId, ms_edit, 309, 0},
    {Basic::InsertSceneId, ms_edit, 312, -1},
    {Basic::DeleteSceneId, ms_edit, 313, -1},
    {Basic::CutId, ms_edit, 159, 4},
    {Basic::CopyId, ms_edit, 160, 5},
    {Basic::PasteId, ms_edit, 161, 6},
    {Basic::DuplicateId, ms_edit, 162, 7},
    {Basic::CloneId, ms_edit, 363, 10},
    {Basic::OptionsId, static_cast<int>(ZANBasicStringCategoryFile), 152, 11},
    {Basic::PreviewMovieId, ms_edit, 316, 3},
    {Basic::PreviewSceneId, ms_edit, 351, 8},
    {Basic::RunLastPublishedId, ms_edit, 355, 9},
    {Basic::ImageToolId, ms_edit, 314, 1},
    {Basic::GraduatedFillToolId, ms_edit, 315, 2},
    {Basic::ExportNameId, ms_edit, 500, -1},
};
// Not in the table above, because the drop-down is an element of its own class that the
// constructor makes.
constexpr unsigned ms_background_colour_text = 356;

using Frame = ZANFrameUIElementSource;
constexpr int ms_wysiwyg = static_cast<int>(ZANBasicStringCategoryWysiwyg);
// Apart from -1, the last column runs from 0 to 6 with no gap or repeat, and the whole table
// shares one category.
constexpr MJUIElementSource::CommandInfo ms_frame_commands[] = {
    {Frame::EditId, ms_wysiwyg, 301, -1},
    {Frame::EditInPlaceId, ms_wysiwyg, 302, -1},
    {Frame::ResetRotationId, ms_wysiwyg, 303, -1},
    {Frame::ResetSkewId, ms_wysiwyg, 304, -1},
    {Frame::ResetScaleId, ms_wysiwyg, 305, -1},
    {Frame::ResetAllId, ms_wysiwyg, 306, -1},
    {Frame::SelectionToolId, ms_wysiwyg, 307, 0},
    {Frame::GridId, ms_wysiwyg, 310, 1},
    {Frame::GridSettingsId, ms_wysiwyg, 311, -1},
    {Frame::NoTransformHandlesId, ms_wysiwyg, 330, 2},
    {Frame::ObjectTransformHandlesId, ms_wysiwyg, 331, 3},
    {Frame::DefinitionTransformHandlesId, ms_wysiwyg, 332, 4},
    {Frame::ShowTransformHandlesId, ms_wysiwyg, 353, 5},
    {Frame::ShowStretchHandlesId, ms_wysiwyg, 354, 6},
};

using Timeline = ZANTimelineUIElementSource;
constexpr int ms_timeline = static_cast<int>(ZANBasicStringCategoryTimeline);
// The last column holds 0 to 12, each once, besides -1. The largest is on InsertHideFrameId, well
// before the last row, so look through the whole column before choosing a new value.
constexpr MJUIElementSource::CommandInfo ms_timeline_commands[] = {
    {Timeline::InsertInstanceId, ms_timeline, 134, -1},
    {Timeline::InsertObjectId, ms_timeline, 135, -1},
    {Timeline::ChangeDefinitionId, ms_timeline, 329, -1},
    {Timeline::ObjectActionsId, ms_timeline, 136, 11},
    {Timeline::SetMaskId, ms_timeline, 144, -1},
    {Timeline::UnsetMaskId, ms_timeline, 145, -1},
    {Timeline::HiddenId, ms_timeline, 146, 0},
    {Timeline::OutlineId, ms_timeline, 147, 1},
    {Timeline::StaticId, ms_timeline, 148, 2},
    {Timeline::NormalId, ms_timeline, 149, 3},
    {Timeline::LockObjectId, ms_timeline, 337, 5},
    {Timeline::RenameId, ms_timeline, 163, -1},
    {Timeline::SeparateObjectDefinitionId, ms_timeline, 165, -1},
    {Timeline::PasteNoOffsetNoCopyId, ms_timeline, 154, -1},
    {Timeline::PasteOffsetNoCopyId, ms_timeline, 155, -1},
    {Timeline::PasteNoOffsetCopyId, ms_timeline, 156, -1},
    {Timeline::PasteOffsetCopyId, ms_timeline, 157, -1},
    {Timeline::InsertKeyFrameId, ms_timeline, 137, 7},
    {Timeline::DeleteKeyFrameId, ms_timeline, 138, -1},
    {Timeline::InsertHideFrameId, ms_timeline, 139, 12},
    {Timeline::DeleteHideFrameId, ms_timeline, 140, -1},
    {Timeline::SetEffectId, ms_timeline, 333, -1},
    {Timeline::DeleteEffectId, ms_timeline, 141, -1},
    {Timeline::AddEffectId, ms_timeline, 150, 4},
    {Timeline::EditEffectId, ms_timeline, 151, 9},
    {Timeline::InsertFramesId, ms_timeline, 142, 10},
    {Timeline::FrameActionsId, ms_timeline, 143, -1},
    {Timeline::TinyId, ms_timeline, 318, -1},
    {Timeline::SmallId, ms_timeline, 319, -1},
    {Timeline::NormalSizeId, ms_timeline, 320, -1},
    {Timeline::LargeId, ms_timeline, 321, -1},
    {Timeline::CompressedId, ms_timeline, 322, -1},
    {Timeline::FrameLabelId, ms_timeline, 338, 6},
    {Timeline::DeleteFramesId, ms_timeline, 166, 8},
    {Timeline::AddSoundTrackId, ms_timeline, 323, -1},
    {Timeline::DeleteSoundTrackId, ms_timeline, 324, -1},
    {Timeline::EditSoundTrackId, ms_timeline, 325, -1},
};
// Each id here also has a row in the table above, which describes the command; this list just
// refers to it.
constexpr int ms_paste_custom_items[] = {
    Timeline::PasteNoOffsetNoCopyId, Timeline::PasteOffsetNoCopyId, Timeline::PasteNoOffsetCopyId,
    Timeline::PasteOffsetCopyId};
} // namespace

// The module is set before any call that passes a text or bitmap id; keep that order in all three
// constructors.
ZANBasicUIElementSource::ZANBasicUIElementSource() : MJUIElementSource(ms_guid)
{
    SetResourceModule(ZANGetBasicModule());
    AddCommands(ms_basic_commands, static_cast<int>(std::size(ms_basic_commands)));
    AddBitmap(ZANBasicBitmapBasic, ms_tile, 0);

    // Ordinary colours, a custom one or one picked from the screen: the
    // background is never "none".
    auto* colour = new MJUIColourDropDown;
    // The holder owns the element from the start, so it is not leaked if a later call throws. The
    // raw pointer remains for calls that need the drop-down's own type, which a holder of
    // MJUIElement does not offer.
    MJAutoPtr2<MJUIElement> holder(colour);
    colour->SetId(ObjectBackgroundColourId);
    // A table row brings its command's id with it; this element is built by hand, so its id,
    // source GUID and strings are set one by one before AddElement.
    colour->SetSourceGUID(ms_guid);
    colour->SetSpecialItems(MJUIColourDropDown::SpecialItemCustom |
                            MJUIColourDropDown::SpecialItemColourPicker);
    InitialiseStrings(colour, ms_background_colour_text);
    AddElement(holder);
}

ZANBasicUIElementSource::~ZANBasicUIElementSource() = default;

ZANFrameUIElementSource::ZANFrameUIElementSource() : MJUIElementSource(ms_guid)
{
    SetResourceModule(ZANGetBasicModule());
    AddCommands(ms_frame_commands, static_cast<int>(std::size(ms_frame_commands)));
    AddBitmap(ZANBasicBitmapFrame, ms_tile, 0);
}

ZANFrameUIElementSource::~ZANFrameUIElementSource() = default;

ZANTimelineUIElementSource::ZANTimelineUIElementSource() : MJUIElementSource(ms_guid)
{
    SetResourceModule(ZANGetBasicModule());
    // The count comes from std::size, so a new row in the table needs no change here.
    AddCommands(ms_timeline_commands, static_cast<int>(std::size(ms_timeline_commands)));
    AddBitmap(ZANBasicBitmapTimeline, ms_tile, 0);
    // The first three are filled as they pop up.
    AddMenu(NewObjectCopyMenuId, 326, false);
    AddMenu(NewObjectMenuId, 327, false);
    AddMenu(ChangeDefinitionMenuId, 328, false);
    // Unlike the three above, this menu has fixed contents: the four paste commands, passed with
    // their count.
    AddMenu(PasteCustomMenuId, 158, true, ms_paste_custom_items,
            static_cast<int>(std::size(ms_paste_custom_items)));
}

ZANTimelineUIElementSource::~ZANTimelineUIElementSource() = default;

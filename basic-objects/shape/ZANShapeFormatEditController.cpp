/*
 * Connects the shape toolbar's line colour, line width and fill elements to the selected shape
 * items. Select, command and change events build a style, apply it to the items as one undoable
 * command and merge it into the current style kept by ZANShapeOptions. Update events go the other
 * way, enabling each element and showing a value: the two colour elements show the current style
 * from the options, while the width box shows what the items share. GetShapeItems supplies the
 * items for both directions.
 */
#include "basic-objects/shape/ZANShapeFormatEditController.h"

#include "basic-objects/shape/ZANShapeFillDropDown.h"
#include "basic-objects/shape/ZANShapeItem.h"
#include "basic-objects/shape/ZANShapeOptions.h"
#include "basic/MJCommand.h"
#include "basic/MJUndoList.h"
#include "ui/MJUIColourDropDown.h"
#include "ui/MJUILineSizeComboControl.h"

const MJOSGUID ZANShapeFormatEditController::ms_element_source_GUID{
    0xEABACAE1u, 0xBAFE, 0x458B, {0x8C, 0xD1, 0x2E, 0x94, 0x26, 0x23, 0x4D, 0x88}};

namespace
{
using Controller = ZANShapeFormatEditController;
constexpr auto kSelect = MJUIEventNotification::EventSelect;
constexpr auto kCommand = MJUIEventNotification::EventCommand;
constexpr auto kUpdate = MJUIEventNotification::EventUpdate;
constexpr auto kChange = MJUIEventNotification::EventChange;
} // namespace

// Each row ties an element id and an event type to a handler, and ProcessEventMap searches only
// these rows. An element added to the toolbar needs its rows here before its events reach this
// controller.
const Controller::MapEntry Controller::ms_event_map[] = {
    {ms_element_source_GUID, LineColourId, kSelect, &Controller::OnShapeLineColourSelect},
    {ms_element_source_GUID, LineColourId, kCommand, &Controller::OnShapeLineColourCommand},
    {ms_element_source_GUID, LineColourId, kUpdate, &Controller::OnShapeLineColourUpdate},
    {ms_element_source_GUID, LineWidthId, kChange, &Controller::OnShapeLineWidthComboChange},
    {ms_element_source_GUID, LineWidthId, kUpdate, &Controller::OnShapeLineWidthUpdate},
    {ms_element_source_GUID, FillColourId, kSelect, &Controller::OnShapeFillColourSelect},
    {ms_element_source_GUID, FillColourId, kCommand, &Controller::OnShapeFillColourCommand},
    {ms_element_source_GUID, FillColourId, kUpdate, &Controller::OnShapeFillColourUpdate},
};
const int Controller::ms_event_map_total =
    static_cast<int>(sizeof(ms_event_map) / sizeof(ms_event_map[0]));

ZANShapeFormatEditController::~ZANShapeFormatEditController() = default;

MJEditor::MJUndoList* ZANShapeFormatEditController::ShapeGetUndoList()
{
    // A null list means changes without undo: ShapeStartCommand then returns null, the items are
    // changed with a null command, and ShapeCommitCommand does nothing.
    return nullptr;
}

MJEditor::MJCommand* ZANShapeFormatEditController::ShapeStartCommand(int id)
{
    MJEditor::MJUndoList* undo = ShapeGetUndoList();
    if (undo == nullptr)
        return nullptr;
    MJAutoPtr2<MJEditor::MJCommand> command(new MJEditor::MJCommand);
    // Any id other than the width and fill ids gets the line colour text, so a new kind of change
    // needs a case of its own here.
    command->SetDescription(id == LineWidthId    ? "Set Line Width"
                            : id == FillColourId ? "Set Fill Colour"
                                                 : "Set Line Colour");
    // Callers use the pointer StartCommand returns, both for the items' changes and for the
    // commit.
    return undo->StartCommand(command);
}

void ZANShapeFormatEditController::ShapeCommitCommand(MJEditor::MJCommand* command)
{
    MJEditor::MJUndoList* undo = ShapeGetUndoList();
    if (undo != nullptr && command != nullptr)
        undo->CommitCommand(command);
}

// The items were changed as the command went: cancelling keeps that as one
// step, as committing does.
void ZANShapeFormatEditController::ShapeCancelCommand(MJEditor::MJCommand* command)
{
    ShapeCommitCommand(command);
}

bool ZANShapeFormatEditController::IsShapeStyleAvailable()
{
    std::vector<ZANShapeItem*> items;
    GetShapeItems(items);
    return !items.empty();
}

// Starts from the first item's style and intersects it with each of the others, so a part stays
// marked only when all items agree. Widths of 20, 20 and 40 leave the width unmarked, while a
// common colour stays marked.
ZANShapeLineStyle ZANShapeFormatEditController::GetLineStyle()
{
    std::vector<ZANShapeItem*> items;
    GetShapeItems(items);
    if (items.empty())
        return ZANShapeLineStyle();
    ZANShapeLineStyle style = items[0]->GetLineStyle();
    for (std::size_t i = 1; i < items.size(); ++i)
        style.IntersectParts(items[i]->GetLineStyle());
    return style;
}

ZANShapeFillStyle ZANShapeFormatEditController::GetFillStyle()
{
    std::vector<ZANShapeItem*> items;
    GetShapeItems(items);
    // With no items the result marks nothing, so merging it into another fill changes nothing.
    if (items.empty())
        return ZANShapeFillStyle(false);
    ZANShapeFillStyle style = items[0]->GetFillStyle();
    for (std::size_t i = 1; i < items.size(); ++i)
        style.IntersectParts(items[i]->GetFillStyle());
    return style;
}

void ZANShapeFormatEditController::ChangeLineStyle(const ZANShapeLineStyle& style, int id)
{
    std::vector<ZANShapeItem*> items;
    GetShapeItems(items);
    // One command spans the whole loop, so undo takes back the change to all items together. It
    // has to be started before the first item changes and committed after the last.
    MJEditor::MJCommand* command = ShapeStartCommand(id);
    for (ZANShapeItem* item : items)
        item->SetLineStyle(style, command);
    ShapeCommitCommand(command);
}

void ZANShapeFormatEditController::ChangeFillStyle(const ZANShapeFillStyle& style, int id)
{
    std::vector<ZANShapeItem*> items;
    GetShapeItems(items);
    MJEditor::MJCommand* command = ShapeStartCommand(id);
    for (ZANShapeItem* item : items)
        item->SetFillStyle(style, command);
    ShapeCommitCommand(command);
}

void ZANShapeFormatEditController::ShapeFormatSetFocus() {}

bool ZANShapeFormatEditController::ProcessEventMap(MJUIEventNotification* notification)
{
    return MJUIProcessEventMap(*this, ms_event_map, ms_event_map_total, notification);
}

// Turns the drop-down's choice into a line style whose mask marks only what was chosen; the width
// is filled in but left unmarked. An element of another type is ignored.
void ZANShapeFormatEditController::OnShapeLineColourSelect(MJUIElement* element)
{
    auto* dropDown = dynamic_cast<MJUIColourDropDown*>(element);
    if (dropDown == nullptr)
        return;
    MJColour colour = 0;
    const MJUIColourDropDown::ColourType type = dropDown->GetSelectedColour(colour);
    ZANShapeLineStyle style;
    style.m_width = ZANShapeLineStyle::DefaultWidth;
    switch (type)
    {
    case MJUIColourDropDown::ColourTypeColour:
        style.m_mask = ZANShapeLineStyle::PartStyle | ZANShapeLineStyle::PartColour;
        style.m_style = ZANShapeLineStyle::StyleSolid;
        // The alpha byte is set to full: a choice of 0x0000FF is stored as 0xFF0000FF. The update
        // handler strips it again before showing the colour.
        style.m_colour = colour | 0xFF000000u;
        break;
    case MJUIColourDropDown::ColourTypeNone:
        style.m_mask = ZANShapeLineStyle::PartStyle;
        style.m_style = ZANShapeLineStyle::StyleNone;
        break;
    case MJUIColourDropDown::ColourTypeCopySelection:
        // Here the selection is the source: the parts its items share go into the current style,
        // and the items themselves stay as they are.
        ZANShapeOptions::GetShapeOptions()->GetCurrentLineStyle().SetParts(GetLineStyle());
        return;
    default:
        // Any other colour type changes neither the items nor the current style.
        return;
    }
    ChangeLineStyle(style, LineColourId);
    // The current style follows the items, because the update handler reads it to decide what the
    // button shows.
    ZANShapeOptions::GetShapeOptions()->GetCurrentLineStyle().SetParts(style);
}

void ZANShapeFormatEditController::OnShapeLineColourCommand(MJUIElement* element)
{
    OnShapeLineColourSelect(element);
}

void ZANShapeFormatEditController::OnShapeLineColourUpdate(MJUIElement* element)
{
    auto* dropDown = dynamic_cast<MJUIColourDropDown*>(element);
    if (dropDown == nullptr)
        return;
    dropDown->Enable(IsShapeStyleAvailable());
    const ZANShapeLineStyle current = ZANShapeOptions::GetShapeOptions()->GetCurrentLineStyle();
    // The order of the tests matters: a style of none needs no colour, so it is recognised before
    // the colour mark is looked at. A line whose colour is not marked shows as undefined.
    if (!(current.m_mask & ZANShapeLineStyle::PartStyle))
        dropDown->SetSelectedColour(0, MJUIColourDropDown::ColourTypeUndefined);
    else if (current.m_style == ZANShapeLineStyle::StyleNone)
        dropDown->SetSelectedColour(0, MJUIColourDropDown::ColourTypeNone);
    else if (current.m_mask & ZANShapeLineStyle::PartColour)
        dropDown->SetSelectedColour(current.m_colour & 0xFFFFFFu,
                                    MJUIColourDropDown::ColourTypeColour);
    else
        dropDown->SetSelectedColour(0, MJUIColourDropDown::ColourTypeUndefined);
}

void ZANShapeFormatEditController::OnShapeLineWidthComboChange(MJUIElement* element)
{
    auto* combo = dynamic_cast<MJUILineSizeComboControl*>(element);
    if (combo == nullptr)
        return;
    ZANShapeLineStyle style;
    // Only the width is marked; the solid style and black colour set below are not part of the
    // change.
    style.m_mask = ZANShapeLineStyle::PartWidth;
    style.m_style = ZANShapeLineStyle::StyleSolid;
    // Widths are kept as whole numbers, 20 to one unit of the combo's size, with any fraction cut
    // off: 1.5 becomes 30. The update handler multiplies by 0.05 to get 1.5 back.
    style.m_width = static_cast<int>(combo->GetSelectedSize() * 20.0);
    style.m_colour = 0xFF000000u;
    ChangeLineStyle(style, LineWidthId);
    ZANShapeOptions::GetShapeOptions()->GetCurrentLineStyle().SetParts(style);
}

void ZANShapeFormatEditController::OnShapeLineWidthUpdate(MJUIElement* element)
{
    auto* combo = dynamic_cast<MJUILineSizeComboControl*>(element);
    if (combo == nullptr)
        return;
    combo->Enable(IsShapeStyleAvailable());
    const ZANShapeLineStyle shared = GetLineStyle();
    // The items' width, whatever it is; blank when they differ or there are
    // none, rather than the width of what was selected before.
    if (shared.m_mask & ZANShapeLineStyle::PartWidth)
        combo->ShowSize(shared.m_width * 0.05);
    else
        combo->SetSelectedSize(-1.0);
}

void ZANShapeFormatEditController::OnShapeFillColourSelect(MJUIElement* element)
{
    auto* dropDown = dynamic_cast<ZANShapeFillDropDown*>(element);
    if (dropDown == nullptr)
        return;
    // With the copy flag set, the element takes on the fill the items share and no item changes;
    // otherwise the element's fill is applied to every item.
    if (dropDown->GetCopySelection())
    {
        dropDown->SetFillStyle(GetFillStyle());
    }
    else
    {
        const ZANShapeFillStyle fill = dropDown->GetFillStyle();
        ChangeFillStyle(fill, FillColourId);
    }
    // Both branches end here, with the element holding the fill to remember. Parts it does not
    // mark, such as a colour that differs between the copied items, keep their earlier value in
    // the current style.
    ZANShapeOptions::GetShapeOptions()->GetCurrentFillStyle().SetParts(dropDown->GetFillStyle());
}

void ZANShapeFormatEditController::OnShapeFillColourCommand(MJUIElement* element)
{
    OnShapeFillColourSelect(element);
}

void ZANShapeFormatEditController::OnShapeFillColourUpdate(MJUIElement* element)
{
    auto* dropDown = dynamic_cast<ZANShapeFillDropDown*>(element);
    if (dropDown == nullptr)
        return;
    dropDown->Enable(IsShapeStyleAvailable());
    // The button shows the remembered fill, not that of the selected items; the selection only
    // decides whether the element is enabled.
    dropDown->SetFillStyle(ZANShapeOptions::GetShapeOptions()->GetCurrentFillStyle());
}

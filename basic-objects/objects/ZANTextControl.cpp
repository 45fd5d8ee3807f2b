/*
 * Ties the library's edit window to one text object and answers the library's callbacks on that
 * object's behalf. Undo callbacks pass the held object to ZANTextCommand, which finds the file's
 * list; style callbacks change the selection first and then the shared defaults in ZANTextOptions.
 * The functions in ZANTextEditing hold no state, so code without an edit window, such as
 * ZANTextCurrentStyleController, can use them too.
 */
#include "basic-objects/objects/ZANTextControl.h"

#include "basic-objects/objects/ZANBasicObjectsModule.h"
#include "basic-objects/objects/ZANTextCommand.h"
#include "basic-objects/objects/ZANTextObjectBase.h"
#include "basic-objects/objects/ZANTextOptions.h"
#include "editor-core/base/ZANCoreOptions.h"
#include "platform/gui/MJWindowManager.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIManager.h"

namespace
{
// The basic editor's element source and its background colour drop-down.
const MJOSGUID ms_basic_source_guid{
    0x1B87964E, 0xF747, 0x4AB7, {0x8F, 0x9B, 0xC3, 0x96, 0x4F, 0xC5, 0x15, 0x0E}};
constexpr int ms_background_colour_id = 201;
} // namespace

bool ZANTextEditing::GetCursor(MJATextEditController::CursorType type, MJCursor& cursor)
{
    switch (type)
    {
    case MJATextEditController::CursorText:
        cursor = MJCursor(MJStandardCursor::IBeam);
        return true;
    case MJATextEditController::CursorSelection:
        cursor = MJCursor(MJStandardCursor::Arrow);
        return true;
    case MJATextEditController::CursorDragMove:
        cursor = MJCursor::Load(ZANGetBasicObjectsModule(), ZANBasicObjectsCursorTextMove);
        return true;
    case MJATextEditController::CursorDragCopy:
        cursor = MJCursor::Load(ZANGetBasicObjectsModule(), ZANBasicObjectsCursorTextCopy);
        return true;
    // The caller's cursor stays untouched here, and SetCursor then leaves the one on screen alone.
    default:
        return false;
    }
}

void ZANTextEditing::MergeIntoDefaults(const MJATextItemStyle& style)
{
    // The options hand out their own style object, so merging into it changes the defaults in
    // place.
    if (MJAutoInterface2<MJATextItemStyle> defaults = ZANTextOptions::Get()->GetItemStyle())
        defaults->MergeFromUnion(style);
}

void ZANTextEditing::MergeIntoDefaults(const MJATextParagraphStyle& style)
{
    if (MJAutoInterface2<MJATextParagraphStyle> defaults =
            ZANTextOptions::Get()->GetParagraphStyle())
        defaults->MergeFromUnion(style);
}

void ZANTextEditing::AppendBackgroundColourItem(MJUIElementMenu& menu)
{
    MJUIManager* manager = MJUIManager::GetManager();
    MJUIElementSource* source =
        manager != nullptr ? manager->GetElementSource(ms_basic_source_guid) : nullptr;
    // Leaving before the separator goes in keeps the menu from ending in a bare line when the
    // drop-down cannot be had.
    if (source == nullptr)
        return;
    // The count is read anew for each insertion: in a menu of 5 items the separator goes in at 5
    // and the drop-down at 6.
    menu.InsertSeparator(menu.GetTotalItems());
    menu.InsertUIElement(source, ms_background_colour_id, menu.GetTotalItems());
}

ZANTextControl::ZANTextControl() = default;

ZANTextControl::~ZANTextControl()
{
    m_textObject.Free();
}

void ZANTextControl::AttachTextObject(ZANTextObjectBase* object)
{
    if (m_textObject)
    {
        m_textObject.Free();
        DetachExternalText();
    }
    if (object == nullptr)
        return;
    // The reference is taken first, because the window is then given the address of the object's
    // own flow, which has to stay alive while it is shown.
    m_textObject.Assign(object);
    RefreshColours();
    AttachExternalText(&object->GetTextFlow(), object->GetTextDrawBuffer());
}

void ZANTextControl::RefreshColours()
{
    SetBackgroundColour(static_cast<MJColour>(ZANCoreOptions::Get()->GetObjectBackgroundColour()));
}

void ZANTextControl::ChangeStyleOnly(MJAutoInterface2<MJATextItemStyle> style)
{
    // The call names the base class on purpose: a virtual call would reach the override below,
    // which calls back here without end.
    MJATextControl::ChangetItemStyle(style);
}

void ZANTextControl::ChangeStyleOnly(MJAutoInterface2<MJATextParagraphStyle> style)
{
    MJATextControl::ChangeParagraphStyle(style);
}

void ZANTextControl::ChangetItemStyle(MJAutoInterface2<MJATextItemStyle> style)
{
    // A null style still goes to the library; only the merge into the defaults needs an object to
    // read.
    ChangeStyleOnly(style);
    if (style)
        ZANTextEditing::MergeIntoDefaults(*style);
}

void ZANTextControl::ChangeParagraphStyle(MJAutoInterface2<MJATextParagraphStyle> style)
{
    ChangeStyleOnly(style);
    if (style)
        ZANTextEditing::MergeIntoDefaults(*style);
}

void ZANTextControl::SetCursor(CursorType cursor)
{
    MJCursor shown;
    if (ZANTextEditing::GetCursor(cursor, shown))
        MJWindowManager::SetCursor(shown);
}

void ZANTextControl::InitialiseContextMenu(MJUIElementMenu& menu, const MJDrawPoint& point)
{
    // The library fills the menu first, since the drop-down is added behind whatever is there by
    // then.
    MJATextControl::InitialiseContextMenu(menu, point);
    ZANTextEditing::AppendBackgroundColourItem(menu);
}

MJEditor::MJUndoList* ZANTextControl::GetUndoList()
{
    // With no object attached this is null, so StartCommand gives no command and CommitCommand
    // commits nothing.
    return ZANTextCommand::GetUndoList(m_textObject.Get());
}

MJEditor::MJCommand* ZANTextControl::StartCommand(CommandType type)
{
    return ZANTextCommand::Start(GetUndoList(), type, m_textObject.Get());
}

void ZANTextControl::CommitCommand(MJEditor::MJCommand* command)
{
    // The list is looked up again from the object held now, so the same object must stay attached
    // from StartCommand to here.
    ZANTextCommand::Commit(GetUndoList(), command, m_textObject.Get());
}

/*
 * Runs a modal dialog that puts an effect on an object instance or edits one it has, in two modes
 * that share a window and swap their controls. Choosing runs from category to effect to preset,
 * each fill selecting an item and starting the next, and ends in a preview request; editing hosts
 * the effect's own panel and rebuilds the preview as the panel reports changes. Requests go to the
 * builder with the path of one temporary file, and a timer polls for the finished movie. Changes
 * to the document are made as commands on the undo list of the instance's file, and committed
 * steps are counted so that Cancel can take them back.
 */
#include "editor-basic/views/ZANEffectPropertiesDialog.h"

#include <algorithm>

#include "MJUTIL/MJTempFile.h"
#include "basic/MJCommand.h"
#include "editor-basic/shell/ZANBasicModule.h"
#include "editor-basic/views/ZANEffectPresetStore.h"
#include "editor-basic/views/ZANEffectPreviewBuilder.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "editor-core/host/IZANMainFrame.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/host/ZANHelpId.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANPointerMap.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "geometry/MJRect2D.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJCommonNotify.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJListBoxMessages.h"
#include "platform/controls/MJListCtrlMessages.h"
#include "platform/controls/MJStaticMessages.h"
#include "platform/draw/MJDC.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/preview/MJPreviewPlayer.h"

namespace
{
using D = ZANEffectPropertiesDialog;

// Both constructors call this in the comma expression that initialises the base class, so the
// template is there before the base is given TemplateId. The local static runs the lambda once,
// however many dialogs are opened.
void RegisterTemplate()
{
    static const bool registered = []
    {
        constexpr std::uint32_t Shown = MJWS::Visible;
        constexpr std::uint32_t Tab = MJWS::Visible | MJWS::TabStop;
        MJDialogResource resource = {
            D::TemplateId,
            "Effect",
            MJWS::Popup | MJWS::Caption | MJWS::SysMenu | MJWS::ClipChildren | MJDS::ModalFrame |
                MJDS::SetFont | MJDS::Center,
            0,
            0,
            417,
            202,
            "MS Sans Serif",
            8,
        };
        // Both list boxes that use this style sort their items, so a position in the list says
        // nothing about an index in the store. The code that fills the category list therefore
        // keeps the store's index as item data.
        constexpr std::uint32_t list = Tab | MJLBS::Notify | MJLBS::Sort | MJLBS::NoIntegralHeight |
                                       MJWS::VScroll | MJWS::Border;
        auto& c = resource.controls;
        c.push_back({"Static", "Category", D::CategoryLabelId, Shown, 7, 5, 32, 8});
        c.push_back({"Static", "Effect", D::EffectLabelId, Shown, 83, 5, 20, 8});
        c.push_back({"ListBox", "", D::CategoryListId, list, 7, 14, 71, 103});
        c.push_back({"ListView", "", D::EffectListId,
                     Tab | MJLVS::Icon | MJLVS::SingleSel | MJLVS::ShowSelAlways |
                         MJLVS::SortAscending | MJWS::Border,
                     83, 14, 184, 103});
        // The placeholder is never visible. LayoutPreview reads its rectangle to place the movie
        // and the playback bar.
        c.push_back({"Static", "Preview goes here", D::PreviewPlaceholderId, 0, 274, 14, 136, 101});
        c.push_back({"Static", "Presets", D::PresetsLabelId, Shown, 7, 120, 258, 9});
        c.push_back({"ListBox", "", D::PresetsGridId, list, 7, 129, 260, 48});
        // The combo box and the check box below start at the same left edge and overlap here.
        // PlaceCheckBox parts them whenever a mode is entered: the check box takes the hidden
        // combo's place when choosing and moves to its right when editing.
        c.push_back({"ComboBox", "", D::PresetsComboId,
                     Tab | MJCBS::DropDownList | MJCBS::Sort | MJWS::VScroll, 7, 181, 104, 151});
        c.push_back({"Button", "End Tween At Current Object Position", D::EndTweenId,
                     Tab | MJBS::AutoCheckBox, 7, 183, 135, 10});
        c.push_back({"Button", "Edit", D::EditId, Tab | MJBS::PushButton, 175, 181, 66, 14});
        c.push_back({"Button", "OK", MJDialog::IdOK, Tab | MJBS::DefPushButton, 248, 181, 50, 14});
        c.push_back(
            {"Button", "Cancel", MJDialog::IdCancel, Tab | MJBS::PushButton, 304, 181, 50, 14});
        c.push_back({"Button", "Help", D::HelpId, Tab | MJBS::PushButton, 360, 181, 50, 14});
        MJAddDialogResource(ZANGetBasicModule(), resource);
        return true;
    }();
    (void)registered;
}

// A copy to place or preview, scaled to the kept length when there is one.
MJAutoInterface2<ZANEffect> ScaledCopy(const ZANEffect& effect, int keptLength)
{
    ZANPointerMap map(true);
    MJAutoInterface2<ZANEffect> copy = effect.CreateCopy(map);
    // A kept length of -1 leaves the copy at the length it was stored with. Any other value
    // stretches or shrinks the copy, and the source effect, which may belong to the preset store,
    // is left as it was.
    if (keptLength != -1)
        ZANObjectInstance::ScaleEffectLength(copy, keptLength, nullptr);
    return copy;
}

// The command of an edit, which can tell whether the panel put anything
// into it.
class EditCommand : public MJEditor::MJCommand
{
public:
    // An empty action vector means that nothing was recorded. CommitEdit asks this after the panel
    // has applied its values and before it decides to commit or cancel.
    bool HoldsNoEdit() { return GetActionVector(*this).empty(); }
};

// The undo step's name: the type's name after its category.
std::string EditCommandName(const ZANEffectInfo& info)
{
    // The name is cut at the first slash: "Category/Name" gives "Edit Name Effect", "A/B/C" gives
    // "Edit B/C Effect", and a name without a slash is used whole.
    const std::string name = static_cast<const char*>(info.GetName());
    const std::size_t slash = name.find('/');
    const std::string shortName = slash == std::string::npos ? name : name.substr(slash + 1);
    return "Edit " + shortName + " Effect";
}
} // namespace

// No effect is given here, so m_effect stays empty until ApplyEffect places one. OnEditButton
// tests for that before it switches to editing.
ZANEffectPropertiesDialog::ZANEffectPropertiesDialog(MJAutoInterface2<ZANObjectInstance> instance,
                                                     MJWnd* parent)
    : MJDialogWnd((RegisterTemplate(), ZANGetBasicModule()), TemplateId, parent),
      m_instance(std::move(instance))
{
    Construct();
}

// The effect must not be null and must already belong to an instance, because the instance is
// taken from it. Its length is remembered, so a preset picked later is scaled to fit: an effect 20
// frames long at opening makes each preset placed from this dialog 20 frames long.
ZANEffectPropertiesDialog::ZANEffectPropertiesDialog(MJAutoInterface2<ZANEffect> effect,
                                                     MJWnd* parent)
    : MJDialogWnd((RegisterTemplate(), ZANGetBasicModule()), TemplateId, parent), m_mode(EditMode),
      m_effect(std::move(effect))
{
    m_instance = m_effect->GetObjectInstance();
    m_keptLength = m_effect->GetEffectLength();
    Construct();
}

// Does the part of the set-up that both constructors share. Previews need the temporary file as
// well as an installed player; without either, m_previewAvailable is false, no builder is made,
// and the dialog works on without previews. Code that uses the builder must test that flag first,
// since the pointer is then null.
void ZANEffectPropertiesDialog::Construct()
{
    MJRegisterControlClasses();
    // The file is made now and kept for the dialog's life: the worker writes
    // into a file that is ours, never into a name someone else could take.
    m_previewFile = std::make_unique<MJTempFile>("MJT");
    if (m_previewFile->IsCreated())
        m_previewPath = static_cast<const char*>(m_previewFile->GetFileName());
    m_previewAvailable = m_previewFile->IsCreated() && MJPreviewPlayer::GetInstalledVersion() != 0;
    if (m_previewAvailable)
    {
        m_previewBuilder = std::make_unique<ZANEffectPreviewBuilder>();
        m_previewBuilder->BeginBuildingThread();
    }
}

// The order matters. The window goes first, so that OnDestroy still finds the timers, the panel
// and the bar it has to shut down.
ZANEffectPropertiesDialog::~ZANEffectPropertiesDialog()
{
    if (IsWindow())
        DestroyWindow();
    // The builder's end stops the worker, which may still be writing to the temporary file, so the
    // builder must go before the file does.
    m_previewBuilder.reset();
    m_editControl.Reset(nullptr);
    m_previewFile.reset();
}

// The dialog's answer is not passed on: when DoModal returns, the changes have already been
// committed to the undo list or taken back from it.
void ZANEffectPropertiesDialog::RunForInstance(MJAutoInterface2<ZANObjectInstance> instance,
                                               MJWnd* parent)
{
    ZANEffectPropertiesDialog dialog(std::move(instance), parent);
    dialog.DoModal();
}

void ZANEffectPropertiesDialog::RunForEffect(MJAutoInterface2<ZANEffect> effect, MJWnd* parent)
{
    ZANEffectPropertiesDialog dialog(std::move(effect), parent);
    dialog.DoModal();
}

// Stays empty when the temporary file could not be made.
const std::string& ZANEffectPropertiesDialog::GetPreviewPath() const
{
    return m_previewPath;
}

ZANEffectPresetStore& ZANEffectPropertiesDialog::Store() const
{
    return *ZANEffectPresetStore::GetStore();
}

MJAutoInterface2<ZANObject> ZANEffectPropertiesDialog::InstanceObject() const
{
    return m_instance->GetObjectA();
}

// Gives the frame at which an effect is looked up and placed: the lowest selected frame, or 0 when
// there is no timeline, nothing is selected or the index is negative.
int ZANEffectPropertiesDialog::SelectedFrame() const
{
    const ZANTimeline* timeline = m_instance->GetTimeline();
    if (timeline == nullptr || timeline->GetFrameSelection().IsEmpty())
        return 0;
    return std::max(timeline->GetFrameSelection().GetMinFrameIndex(), 0);
}

// The result is in the dialog's client coordinates, ready for MoveWindow. A missing control gives
// a default rectangle, which LayoutPreview tests for with IsEmpty.
MJDrawRect ZANEffectPropertiesDialog::ChildRect(unsigned id) const
{
    MJWnd* child = GetDlgItem(id);
    return child != nullptr ? ScreenToClient(child->GetWindowRect()) : MJDrawRect();
}

// A missing control answers -1. Callers already treat a negative selection or count as "nothing
// there", so they need no separate test.
std::intptr_t ZANEffectPropertiesDialog::SendDlgItemMessage(unsigned id, unsigned message,
                                                            std::uintptr_t param,
                                                            std::intptr_t data) const
{
    MJWnd* child = GetDlgItem(id);
    return child != nullptr ? child->SendMessage(message, param, data) : -1;
}

void ZANEffectPropertiesDialog::SetDlgItemText(unsigned id, const std::string& text)
{
    if (MJWnd* child = GetDlgItem(id))
        child->SetWindowText(text);
}

// ShowNA shows the control without activating it, so a change of mode does not move the activation
// about.
void ZANEffectPropertiesDialog::ShowControl(unsigned id, bool show)
{
    if (MJWnd* child = GetDlgItem(id))
        child->ShowWindow(show ? MJShow::ShowNA : MJShow::Hide);
}

// ---------------------------------------------------------------- set-up

bool ZANEffectPropertiesDialog::OnInitDialog()
{
    MJDialogWnd::OnInitDialog();
    // The 10 by 10 rectangle is a starting size; LayoutPreview gives the window its real place at
    // the end of this method.
    if (m_previewAvailable)
        m_previewWnd.Create(this, MJDrawRect(0, 0, 10, 10), PreviewWindowId);
    m_previewBar.ShowInfoColumn(false);
    if (m_previewBar.Create(this))
    {
        m_previewBar.ModifyStyleEx(0, MJWSEx::ClientEdge);
        m_previewBar.SetTarget(this);
    }
    // The timer runs even when previews are unavailable; CollectPreview then returns at once.
    MJMessageQueue::SetTimer(this, CollectTimerId, CollectMilliseconds);

    m_presetsGrid.SetItemSize(MJDrawSize(120, 28));
    m_presetsGrid.SetItemSpacing(MJDrawSize(1, 2));
    m_presetsGrid.UpdateLayout();
    m_presetsGrid.CreateOver(this, PresetsGridId, true);

    SendDlgItemMessage(EndTweenId, MJBM::SetCheck, MJBST::Unchecked, 0);

    // EnterEditMode has already ended the dialog when it returns false, so the layout and the
    // notice about refused files are skipped.
    if (m_mode == ChooseMode)
        EnterChooseMode();
    else if (!EnterEditMode(true))
        return false;
    LayoutPreview();
    ShowRefusedPresetFiles();
    return true;
}

void ZANEffectPropertiesDialog::ShowRefusedPresetFiles()
{
    ZANEffectPresetStore& store = Store();
    // The list is tested first, so the store's notice is not taken while there is nothing to
    // report.
    if (store.GetRefusedFiles().empty() || !store.TakeRefusedFilesNotice())
        return;
    std::string text = "These effect preset files could not be read and were left out:";
    for (const std::string& line : store.GetRefusedFiles())
        text += "\n" + line;
    MJDialogService::MessageBox(this, text, "Effect", MJMB::OK | MJMB::IconExclamation);
}

// ---------------------------------------------------------------- choose mode

int ZANEffectPropertiesDialog::SelectedCategory() const
{
    // Returns the store's index of the category, read from the item data, and not the position in
    // the list, which is sorted and leaves out categories the object cannot take. The result is -1
    // when nothing is selected.
    const std::intptr_t index = SendDlgItemMessage(CategoryListId, MJLB::GetCurSel, 0, 0);
    if (index < 0)
        return -1;
    return static_cast<int>(SendDlgItemMessage(CategoryListId, MJLB::GetItemData,
                                               static_cast<std::uintptr_t>(index), 0));
}

int ZANEffectPropertiesDialog::SelectedEffectEntry() const
{
    // Falls back to the first item when none is selected, so a filled list still yields an entry;
    // an empty list yields -1. The entry comes from the item's data, since sorting and filtering
    // change the positions.
    const std::intptr_t count = SendDlgItemMessage(EffectListId, MJLVM::GetItemCount, 0, 0);
    if (count <= 0)
        return -1;
    std::intptr_t item = SendDlgItemMessage(EffectListId, MJLVM::GetNextItem,
                                            static_cast<std::uintptr_t>(-1), MJLVNI::Selected);
    if (item < 0)
        item = 0;
    MJLVItem data;
    data.mask = MJLVIF::Param;
    data.item = static_cast<int>(item);
    SendDlgItemMessage(EffectListId, MJLVM::GetItem, 0, reinterpret_cast<std::intptr_t>(&data));
    return static_cast<int>(data.param);
}

void ZANEffectPropertiesDialog::EnterChooseMode()
{
    for (unsigned id :
         {CategoryListId, CategoryLabelId, EffectListId, EffectLabelId, PresetsLabelId})
        ShowControl(id, true);
    m_presetsGrid.ShowWindow(MJShow::ShowNA);
    ShowControl(PresetsComboId, false);

    ZANEffectPresetStore& store = Store();
    // The categories are added when the list is empty, so coming back from edit mode finds the
    // earlier list still in place. The object's own limits decide which categories are offered.
    if (SendDlgItemMessage(CategoryListId, MJLB::GetCount, 0, 0) == 0)
        for (int category = 0; category < store.GetTotalCategories(); ++category)
            if (store.CanApplyCategory(category, InstanceObject()))
            {
                const std::string name = store.GetCategoryName(category);
                // AddString returns the place the sort gave the new item, and the category index
                // has to be attached to that place, not to the loop's counter.
                const std::intptr_t item = SendDlgItemMessage(
                    CategoryListId, MJLB::AddString, 0, reinterpret_cast<std::intptr_t>(&name));
                SendDlgItemMessage(CategoryListId, MJLB::SetItemData,
                                   static_cast<std::uintptr_t>(item), category);
            }

    SetDlgItemText(EditId, "Edit Effect");
    SetWindowText("Choose Effect");
    const MJDrawRect combo = ChildRect(PresetsComboId);
    const MJDrawRect edit = ChildRect(EditId);
    PlaceCheckBox(combo.left, edit.left - 10, "End Tween At Current Object Position");

    // The dialog opens on the effect in force at the selected frame. This also means that a user
    // who returns from edit mode finds the type just edited selected again.
    int index = -1;
    MJAutoInterface2<const ZANEffect> current =
        m_instance->FindPreviousEffect(SelectedFrame(), index);
    int category = -1;
    int entry = -1;
    if (current && store.FindEffect(current->GetObjectFactory().GetGUID(), category, entry))
    {
        // The list is searched by item data, because the category's store index is not its
        // position. When the category is not offered for this object, the loop finds nothing and
        // the first category is used below.
        const std::intptr_t count = SendDlgItemMessage(CategoryListId, MJLB::GetCount, 0, 0);
        for (std::intptr_t item = 0; item < count; ++item)
            if (static_cast<int>(SendDlgItemMessage(CategoryListId, MJLB::GetItemData,
                                                    static_cast<std::uintptr_t>(item), 0)) ==
                category)
            {
                SendDlgItemMessage(CategoryListId, MJLB::SetCurSel,
                                   static_cast<std::uintptr_t>(item), 0);
                const MJOSGUID type = current->GetObjectFactory().GetGUID();
                FillEffectList(&type);
                return;
            }
    }
    if (SendDlgItemMessage(CategoryListId, MJLB::GetCount, 0, 0) > 0)
    {
        SendDlgItemMessage(CategoryListId, MJLB::SetCurSel, 0, 0);
        FillEffectList(nullptr);
    }
}

// Moves the box sideways and keeps its top and bottom. The right edge is never left of the left
// edge: with left 120 and right 100 the box becomes zero wide, not inverted.
void ZANEffectPropertiesDialog::PlaceCheckBox(int left, int right, const char* text)
{
    MJWnd* box = GetDlgItem(EndTweenId);
    if (box == nullptr)
        return;
    const MJDrawRect old = ChildRect(EndTweenId);
    box->MoveWindow(MJDrawRect(left, old.top, std::max(left, right), old.bottom), true);
    box->SetWindowText(text);
}

// Refills the list for the selected category and selects the effect whose type is given, or the
// first item when the pointer is null or the type is not listed. The old items are removed before
// the category is checked, so the list is empty when no category is selected.
void ZANEffectPropertiesDialog::FillEffectList(const MJOSGUID* select)
{
    SendDlgItemMessage(EffectListId, MJLVM::DeleteAllItems, 0, 0);
    const int category = SelectedCategory();
    if (category < 0)
        return;
    ZANEffectPresetStore& store = Store();
    // The image list is made afresh for each category, so that the icon indexes start again from 0
    // and match the items added below.
    m_effectIcons = MJImageList();
    m_effectIcons.Create(32, 32);
    SendDlgItemMessage(EffectListId, MJLVM::SetImageList, MJLVSIL::Normal,
                       reinterpret_cast<std::intptr_t>(&m_effectIcons));
    for (int entry = 0; entry < store.GetTotalEffects(category); ++entry)
    {
        MJAutoInterface2<ZANEffect> effect = store.GetRepresentativeEffect(category, entry);
        // Both sides must agree: the effect has to accept the object, and the object has to accept
        // the effect. An entry without a representative effect cannot be tested and is left out.
        if (!effect || !effect->CanApplyTo(InstanceObject()) ||
            !InstanceObject()->CanApplyEffect(effect))
            continue;
        const ZANEffectInfo* info = store.GetEffectInfo(category, entry);
        // An effect without an icon, or with an empty one, keeps -1 and is listed by name. The
        // colour passed with the bitmap is magenta.
        int image = -1;
        const MJBitmap* icon = info->GetRegisteredInfo().GetLargeIconBitmap();
        if (icon != nullptr && icon->GetWidth() > 0)
            image = m_effectIcons.Add(*icon, MJRGB(0xFF, 0x00, 0xFF));
        std::string text = store.GetEffectName(category, entry);
        MJLVItem item;
        item.mask = MJLVIF::Text | MJLVIF::Image | MJLVIF::Param;
        item.item = entry;
        item.text = &text;
        item.image = image;
        // The entry travels as item data because skipped entries and the sort shift the positions:
        // if entry 0 is left out, entry 1 may be the first item. SelectedEffectEntry reads this
        // value back.
        item.param = entry;
        SendDlgItemMessage(EffectListId, MJLVM::InsertItem, 0,
                           reinterpret_cast<std::intptr_t>(&item));
    }
    const std::intptr_t count = SendDlgItemMessage(EffectListId, MJLVM::GetItemCount, 0, 0);
    int chosen = 0;
    // The loop does not run without a type to look for, and the choice stays at item 0 when no
    // item matches.
    for (int item = 0; select != nullptr && item < count; ++item)
    {
        MJLVItem data;
        data.mask = MJLVIF::Param;
        data.item = item;
        SendDlgItemMessage(EffectListId, MJLVM::GetItem, 0, reinterpret_cast<std::intptr_t>(&data));
        if (store.GetEffectInfo(category, static_cast<int>(data.param))->GetGUID() == *select)
            chosen = item;
    }
    if (count > 0)
    {
        MJLVItem state;
        state.mask = MJLVIF::State;
        state.state = state.stateMask = MJLVIS::Selected | MJLVIS::Focused;
        SendDlgItemMessage(EffectListId, MJLVM::SetItemState, static_cast<std::uintptr_t>(chosen),
                           reinterpret_cast<std::intptr_t>(&state));
        // Called directly, because OnNotify acts on clicks and not on a selection made by code. It
        // must follow the selection above, which it reads through SelectedEffectEntry.
        FillPresets();
    }
}

void ZANEffectPropertiesDialog::FillPresets()
{
    const int category = SelectedCategory();
    const int entry = SelectedEffectEntry();
    if (category < 0 || entry < 0)
        return;
    ZANEffectPresetStore& store = Store();
    m_presetsGrid.DeleteAllItems();
    std::vector<std::pair<std::string, int>> presets;
    for (int preset = 0; preset < store.GetTotalPresets(category, entry); ++preset)
        presets.emplace_back(store.GetPresetName(category, entry, preset), preset);
    // The grid is given the presets in name order, each with its store index as data: presets "B"
    // and "A" at 0 and 1 appear as "A" with data 1, then "B" with data 0. The stable sort leaves
    // presets of the same name in the store's order. The comparison goes by character code, so "Z"
    // comes before "a".
    std::stable_sort(presets.begin(), presets.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [name, preset] : presets)
        m_presetsGrid.AddItem(name, preset);

    MJWnd* check = GetDlgItem(EndTweenId);
    // Without presets there is nothing to place as it stands, so the label sends the user to the
    // edit button and the tween option is switched off.
    if (presets.empty())
    {
        m_presetsGrid.ShowWindow(MJShow::Hide);
        SetDlgItemText(PresetsLabelId, store.GetEffectName(category, entry) +
                                           " Effect has no presets. You must click 'Edit "
                                           "Effect' to set it up for your object");
        if (check != nullptr)
            check->EnableWindow(false);
    }
    else
    {
        m_presetsGrid.ShowWindow(MJShow::ShowNA);
        SetDlgItemText(PresetsLabelId, "Presets");
        m_presetsGrid.SelectItem(0, false);
        // Ending a tween at the current position makes sense for effect types that use several
        // placements, so the box is enabled for those.
        if (check != nullptr)
            check->EnableWindow(store.GetEffectInfo(category, entry)->GetMultiplePlacements());
    }
    RebuildChoosePreview();
}

// Returns the effect that the lists stand for, or nothing when no category or effect is available.
// A preset comes straight from the store and is shared, so callers copy it before placing or
// scaling it. For a type without presets, fresh decides: false gives the store's sample, which is
// enough for a preview, and true makes a new effect that can go into the document.
MJAutoInterface2<ZANEffect> ZANEffectPropertiesDialog::ChosenEffect(bool fresh) const
{
    const int category = SelectedCategory();
    const int entry = SelectedEffectEntry();
    if (category < 0 || entry < 0)
        return {};
    ZANEffectPresetStore& store = Store();
    if (store.GetTotalPresets(category, entry) > 0)
    {
        const int selected = m_presetsGrid.GetSelectedItem();
        // With no grid item selected, the store's preset 0 is used, which need not be the first
        // one shown.
        const int preset =
            selected >= 0 ? static_cast<int>(m_presetsGrid.GetItemData(selected)) : 0;
        return store.GetPresetEffect(category, entry, preset);
    }
    if (!fresh)
        return store.GetNoPresetsEffect(category, entry);
    MJAutoInterface2<ZANEffect> effect;
    effect.Attach(store.GetEffectInfo(category, entry)->GetCreateFunction()());
    // A newly made effect is given the store's standard length for new effects; ApplyEffect may
    // still scale its copy to the kept length.
    effect->SetEffectLength(ZANEffectPresetStore::ms_new_effect_length, nullptr);
    return effect;
}

// Must be called only when previews are available, as the builder is null otherwise. Each request
// gets a new id, while the file stays the same, so it is by the id that CollectPreview tells a new
// movie from the one on show.
void ZANEffectPropertiesDialog::RequestPreview(MJAutoInterface2<ZANObjectInstance> instance,
                                               MJAutoInterface2<ZANEffect> effect)
{
    m_previewBuilder->BuildPreview(instance, effect, false, m_previewPath, m_nextRequestId);
    ++m_nextRequestId;
}

void ZANEffectPropertiesDialog::RebuildChoosePreview()
{
    if (!m_previewAvailable)
        return;
    MJAutoInterface2<ZANEffect> effect = ChosenEffect(false);
    if (!effect)
        return;
    const int category = SelectedCategory();
    const int entry = SelectedEffectEntry();
    // The sample of a type without presets is previewed on the instance it belongs to, not on the
    // user's object, for which it has not been set up.
    if (Store().GetTotalPresets(category, entry) == 0)
    {
        RequestPreview(effect->GetObjectInstance(), effect);
        return;
    }
    // The copy is scaled in the same way as in ApplyEffect, so the preview has the length that the
    // placed effect will have.
    MJAutoInterface2<ZANEffect> copy = ScaledCopy(*effect, m_keptLength);
    RequestPreview(m_instance, copy);
    // The builder copies what it needs before BuildPreview returns, so this copy can be cleaned up
    // although the job may not have started.
    copy->CleanUp();
}

// Places the selected effect or preset at the selected frame as one undo step and makes the placed
// copy the effect that is edited next. In edit mode the preset comes from the combo box, otherwise
// from the lists. When there is nothing to place, or the user declines, the document and m_effect
// stay as they were.
void ZANEffectPropertiesDialog::ApplyEffect()
{
    MJAutoInterface2<ZANEffect> effect;
    if (m_mode == EditMode)
    {
        const std::intptr_t selected = SendDlgItemMessage(PresetsComboId, MJCB::GetCurSel, 0, 0);
        if (selected >= 0)
        {
            const std::intptr_t preset = SendDlgItemMessage(
                PresetsComboId, MJCB::GetItemData, static_cast<std::uintptr_t>(selected), 0);
            int category = -1;
            int entry = -1;
            // The prompt item in the combo box carries -1, so a negative value means that no
            // preset has been picked.
            if (preset >= 0 && m_effect &&
                Store().FindEffect(m_effect->GetObjectFactory().GetGUID(), category, entry))
                effect = Store().GetPresetEffect(category, entry, static_cast<int>(preset));
        }
    }
    else
        effect = ChosenEffect(true);
    if (!effect)
        return;

    const int frame = SelectedFrame();
    int index = -1;
    MJAutoInterface2<const ZANEffect> current = m_instance->FindPreviousEffect(frame, index);
    // The question is asked when both effects are tweens and the frame lies inside the existing
    // one. For a tween that starts at frame 10 and is 20 frames long, frames 10 to 29 ask and
    // frame 30 does not.
    if (effect->GetTotalPlacements() > 1 && current && current->GetTotalPlacements() > 1 &&
        frame < current->GetPlacement(0)->GetFrameIndex() + current->GetEffectLength())
    {
        const int answer = MJDialogService::MessageBox(
            this,
            "Key frames from this tween effect will replace keyframe in the existing tween.\n"
            "Continue? (Operation can be undone)",
            "Effect", MJMB::OKCancel | MJMB::IconQuestion);
        if (answer != MJID::OK)
            return;
    }

    // A copy is placed, so that later edits to the object's effect cannot reach the preset in the
    // store.
    MJAutoInterface2<ZANEffect> copy = ScaledCopy(*effect, m_keptLength);
    const bool endAtCurrent =
        SendDlgItemMessage(EndTweenId, MJBM::GetCheck, 0, 0) == MJBST::Checked;
    ZANUndoList& undo = m_instance->GetTimeline()->GetFile()->GetUndoList();
    // The position in the undo list is noted just before the dialog's first step. TakeBackSteps
    // uses it as the limit, so steps made before the dialog opened are kept.
    if (m_stepsTaken == 0)
        m_undoIndexBefore = undo.GetCurrentCommandIndex();
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
    holder->SetDescription("Set effect");
    MJEditor::MJCommand* command = undo.StartCommand(holder);
    m_instance->SetEffect(copy, frame, true, endAtCurrent, command);
    m_effect = copy;
    // A step is counted when its commit succeeds, because TakeBackSteps makes at most one undo for
    // each counted step.
    if (undo.CommitCommand(command))
        ++m_stepsTaken;
}

// ---------------------------------------------------------------- edit mode

bool ZANEffectPropertiesDialog::EnterEditMode(bool fillCombo)
{
    // Expects m_effect to be set. Returns false after ending the dialog when the effect's panel
    // cannot be made. With fillCombo false the combo box is left alone, which keeps the preset the
    // user has just picked on show.
    for (unsigned id :
         {CategoryListId, CategoryLabelId, EffectListId, EffectLabelId, PresetsLabelId})
        ShowControl(id, false);
    m_presetsGrid.ShowWindow(MJShow::Hide);
    ShowControl(PresetsComboId, true);

    // The panel gets the space of the hidden choose controls, as the union of the category label
    // and the presets grid. In the template's units the label is at 7,5 to 39,13 and the grid at
    // 7,129 to 267,177, which makes 7,5 to 267,177.
    MJDrawRect area = ChildRect(CategoryLabelId);
    const MJDrawRect grid = m_presetsGrid.IsWindow() ? ScreenToClient(m_presetsGrid.GetWindowRect())
                                                     : ChildRect(PresetsGridId);
    area.left = std::min(area.left, grid.left);
    area.top = std::min(area.top, grid.top);
    area.right = std::max(area.right, grid.right);
    area.bottom = std::max(area.bottom, grid.bottom);

    const ZANEffectInfo& info = m_effect->GetObjectFactory();
    SetDlgItemText(EditId, "Change Effect");
    SetWindowText(std::string(static_cast<const char*>(info.GetName())) + " Effect Properties");
    const MJDrawRect combo = ChildRect(PresetsComboId);
    const MJDrawRect edit = ChildRect(EditId);
    PlaceCheckBox(combo.right + 8, edit.left - 4, "End Tween...");
    if (MJWnd* check = GetDlgItem(EndTweenId))
        check->EnableWindow(info.GetMultiplePlacements());

    // A true result calls for a window to be created for the control. A false one is accepted as
    // long as m_editControl already holds a control, which is then used again as it is.
    if (m_effect->CreateEditControl(m_editControl))
    {
        if (!m_editControl || !m_editControl->Create(area, this, this))
        {
            m_editControl.Reset(nullptr);
            EndDialog(static_cast<int>(MJDialog::IdCancel));
            return false;
        }
    }
    else if (!m_editControl)
    {
        EndDialog(static_cast<int>(MJDialog::IdCancel));
        return false;
    }
    // The panel must take its values from the effect before the preview is rebuilt, since
    // RebuildEditPreview asks the panel, not m_effect, for what to show.
    m_editControl->UpdateFromEffect();
    if (fillCombo)
        FillPresetsCombo();
    RebuildEditPreview();
    return true;
}

void ZANEffectPropertiesDialog::FillPresetsCombo()
{
    SendDlgItemMessage(PresetsComboId, MJCB::ResetContent, 0, 0);
    // The reset above removed the prompt item too, so its remembered index has to be dropped, or
    // RestoreChoosePreset would think that it is still there.
    m_choosePresetIndex = -1;
    int category = -1;
    int entry = -1;
    ZANEffectPresetStore& store = Store();
    if (!store.FindEffect(m_effect->GetObjectFactory().GetGUID(), category, entry))
        return;
    for (int preset = 0; preset < store.GetTotalPresets(category, entry); ++preset)
    {
        const std::string name = store.GetPresetName(category, entry, preset);
        const std::intptr_t item = SendDlgItemMessage(PresetsComboId, MJCB::AddString, 0,
                                                      reinterpret_cast<std::intptr_t>(&name));
        SendDlgItemMessage(PresetsComboId, MJCB::SetItemData, static_cast<std::uintptr_t>(item),
                           preset);
    }
    // Nothing is selected after a refill, so this adds the prompt and selects it.
    RestoreChoosePreset();
}

// Runs as the list drops down, so that the prompt is not offered among the presets. The selection
// is cleared with it, which lets RestoreChoosePreset see afterwards whether a real preset was
// picked.
void ZANEffectPropertiesDialog::RemoveChoosePreset()
{
    if (m_choosePresetIndex < 0)
        return;
    SendDlgItemMessage(PresetsComboId, MJCB::DeleteString,
                       static_cast<std::uintptr_t>(m_choosePresetIndex), 0);
    SendDlgItemMessage(PresetsComboId, MJCB::SetCurSel, static_cast<std::uintptr_t>(-1), 0);
    m_choosePresetIndex = -1;
}

// Puts the prompt back when no preset is selected. Closing the list can send more than one
// notification that leads here; the second call finds the prompt in place and does nothing.
void ZANEffectPropertiesDialog::RestoreChoosePreset()
{
    if (m_choosePresetIndex >= 0 || SendDlgItemMessage(PresetsComboId, MJCB::GetCurSel, 0, 0) >= 0)
        return;
    const std::string text = ms_choose_preset;
    const std::intptr_t item = SendDlgItemMessage(PresetsComboId, MJCB::AddString, 0,
                                                  reinterpret_cast<std::intptr_t>(&text));
    // The value -1 marks the item as no preset, which ApplyEffect tests. The combo box is sorted,
    // so the returned position is the one to remember for OnComboSelection and RemoveChoosePreset.
    SendDlgItemMessage(PresetsComboId, MJCB::SetItemData, static_cast<std::uintptr_t>(item), -1);
    m_choosePresetIndex = static_cast<int>(item);
    SendDlgItemMessage(PresetsComboId, MJCB::SetCurSel, static_cast<std::uintptr_t>(item), 0);
}

// Shows the panel's present values through an effect the panel makes for the purpose, so they can
// be previewed before CommitEdit applies them. The mode and panel tests let a late timer or
// notification pass without effect.
void ZANEffectPropertiesDialog::RebuildEditPreview()
{
    if (!m_previewAvailable || m_mode != EditMode || !m_editControl)
        return;
    MJAutoInterface2<ZANEffect> effect = m_editControl->CreatePreviewEffect();
    if (!effect)
        return;
    RequestPreview(m_instance, effect);
    effect->CleanUp();
}

// Applies the panel's values as one undo step, then closes the panel. Without a panel there is
// nothing to apply.
void ZANEffectPropertiesDialog::CommitEdit()
{
    if (!m_editControl)
        return;
    ZANUndoList& undo = m_instance->GetTimeline()->GetFile()->GetUndoList();
    if (m_stepsTaken == 0)
        m_undoIndexBefore = undo.GetCurrentCommandIndex();
    auto* edit = new EditCommand();
    MJAutoPtr2<MJEditor::MJCommand> holder(edit);
    holder->SetDescription(EditCommandName(m_effect->GetObjectFactory()).c_str());
    MJEditor::MJCommand* command = undo.StartCommand(holder);
    // The panel applies its values while its window still exists; the window is destroyed after
    // this call.
    m_editControl->ApplyToEffect(command);
    if (MJWnd* wnd = m_editControl->GetWnd(); wnd != nullptr && wnd->IsWindow())
        wnd->DestroyWindow();
    // Letting go of the control here makes the next EnterEditMode start without one, so that it
    // makes a panel for whichever effect is then current.
    m_editControl.Reset(nullptr);
    // A panel that changed nothing put no edit into the command, and an
    // undo step for it would undo nothing.
    if (edit->HoldsNoEdit())
        undo.CancelCommand(command);
    else if (undo.CommitCommand(command))
        ++m_stepsTaken;
}

// Undoes what this dialog committed. If the list stood at 5 and two steps took it to 7, two undos
// bring it back to 5. If the second step was merged into the first, the list stands at 6 and the
// loop stops after one undo, although two steps were counted.
void ZANEffectPropertiesDialog::TakeBackSteps()
{
    if (m_stepsTaken == 0 || !m_instance || m_instance->GetTimeline() == nullptr)
        return;
    ZANUndoList& undo = m_instance->GetTimeline()->GetFile()->GetUndoList();
    // Never further back than where the list stood when the dialog began,
    // even if a step of ours was merged into an earlier one.
    for (; m_stepsTaken > 0 && undo.GetCurrentCommandIndex() > m_undoIndexBefore; --m_stepsTaken)
    {
        const int index = undo.GetCurrentCommandIndex();
        undo.UndoCommand();
        // An index that has not moved means the undo did not take place; going on would repeat the
        // same attempt.
        if (undo.GetCurrentCommandIndex() == index)
            break; // refused; the user has been told
    }
    m_stepsTaken = 0;
    // Once the list is back where it began, the undone steps are dropped, so that a cancelled
    // change cannot be brought back with Redo. If an undo was refused, the redo steps are kept.
    if (undo.GetCurrentCommandIndex() == m_undoIndexBefore)
        undo.DiscardRedoCommands();
}

// A finished change is previewed at once, without the delay that EffectChanging uses.
void ZANEffectPropertiesDialog::EffectChanged(ZANEffectEditControl*)
{
    RebuildEditPreview();
}

// Each call restarts the timer, so a run of quick changes, such as a drag, leads to one rebuild
// after the changes pause and not to one for each.
void ZANEffectPropertiesDialog::EffectChanging(ZANEffectEditControl*)
{
    if (m_rebuildTimer != 0)
        MJMessageQueue::KillTimer(this, RebuildTimerId);
    m_rebuildTimer = MJMessageQueue::SetTimer(this, RebuildTimerId, RebuildMilliseconds);
}

// ---------------------------------------------------------------- commands

void ZANEffectPropertiesDialog::OnEditButton()
{
    if (m_mode == ChooseMode)
    {
        // The chosen effect is placed in the document before it is edited, as a step of its own,
        // because the panel works on an effect that belongs to the instance.
        ApplyEffect();
        // Nothing applied and nothing applied before: there is no effect to edit.
        if (!m_effect)
            return;
        // The mode must change before EnterEditMode runs, since RebuildEditPreview does nothing in
        // any other mode.
        m_mode = EditMode;
        EnterEditMode(true);
    }
    else
    {
        // The panel's values are committed first, so that the effect keeps them when the user goes
        // on to choose another.
        CommitEdit();
        m_mode = ChooseMode;
        EnterChooseMode();
    }
}

void ZANEffectPropertiesDialog::OnComboSelection()
{
    const std::intptr_t selected = SendDlgItemMessage(PresetsComboId, MJCB::GetCurSel, 0, 0);
    // Selecting the prompt is not a choice of preset and must not place anything.
    if (selected < 0 || selected == m_choosePresetIndex)
        return;
    ApplyEffect();
    // The picked preset is now m_effect, so the panel and the preview are renewed for it. The
    // combo box is not refilled, because that would clear the selection that led here.
    EnterEditMode(false);
}

void ZANEffectPropertiesDialog::OnEffectClick(bool doubleClick)
{
    const std::intptr_t selected = SendDlgItemMessage(
        EffectListId, MJLVM::GetNextItem, static_cast<std::uintptr_t>(-1), MJLVNI::Selected);
    // A click on the empty part of the list clears its selection. The first item is then selected
    // again, so that the presets and the preview still belong to a highlighted effect. As this
    // returns early, a double click on empty space does not act as OK.
    if (selected < 0)
    {
        if (SendDlgItemMessage(EffectListId, MJLVM::GetItemCount, 0, 0) <= 0)
            return;
        MJLVItem state;
        state.mask = MJLVIF::State;
        state.state = state.stateMask = MJLVIS::Selected | MJLVIS::Focused;
        SendDlgItemMessage(EffectListId, MJLVM::SetItemState, 0,
                           reinterpret_cast<std::intptr_t>(&state));
        FillPresets();
        return;
    }
    if (doubleClick)
        OnOK();
    else
        FillPresets();
}

// Each mode stores its result in its own way: choosing places the selected effect, editing commits
// the panel's values.
void ZANEffectPropertiesDialog::OnOK()
{
    if (m_mode == ChooseMode)
        ApplyEffect();
    else
        CommitEdit();
    EndDialog(static_cast<int>(MJDialog::IdOK));
}

void ZANEffectPropertiesDialog::OnCancel()
{
    // The preview is left alone first: nothing more is built for an effect
    // that is about to go.
    if (m_rebuildTimer != 0)
        MJMessageQueue::KillTimer(this, RebuildTimerId);
    m_rebuildTimer = 0;
    if (m_editControl)
    {
        // The panel goes without ApplyToEffect, so values not yet applied are dropped. It must go
        // before the steps are undone, as undoing may take away the effect it works on.
        if (MJWnd* wnd = m_editControl->GetWnd(); wnd != nullptr && wnd->IsWindow())
            wnd->DestroyWindow();
        m_editControl.Reset(nullptr);
    }
    TakeBackSteps();
    MJDialogWnd::OnCancel();
}

std::intptr_t ZANEffectPropertiesDialog::OnCommand(unsigned id, unsigned code,
                                                   MJWindowHandle control)
{
    switch (id)
    {
    case EditId:
        if (code == MJBN::Clicked)
            OnEditButton();
        return 0;
    case HelpId:
        if (code == MJBN::Clicked)
            if (ZANEditorApp* app = ZANGetEditorApp())
                if (MJAutoInterface2<IZANMainFrame> frame = app->GetMainFrame())
                {
                    ZANHelpId help;
                    // While choosing, help opens the dialog's own topic; while editing, it opens
                    // the topic of the effect's type, found by that type's GUID.
                    if (m_mode == ChooseMode)
                        MJOSGUID::Parse(ms_help_GUID, help.m_guid);
                    else
                        help.m_guid = m_effect->GetObjectFactory().GetGUID();
                    frame->ShowHelp(help);
                }
        return 0;
    case CategoryListId:
        // A new category has no earlier effect to return to, so its first effect is selected.
        if (code == MJLBN::SelChange)
            FillEffectList(nullptr);
        return 0;
    case PresetsGridId:
        if (code == MJLBN::SelChange)
            RebuildChoosePreview();
        return 0;
    case PresetsComboId:
        switch (code)
        {
        case MJCBN::SelChange:
            OnComboSelection();
            break;
        case MJCBN::DropDown:
            RemoveChoosePreset();
            break;
        case MJCBN::CloseUp:
        case MJCBN::SelEndCancel:
            RestoreChoosePreset();
            break;
        default:
            break;
        }
        return 0;
    default:
        return MJDialogWnd::OnCommand(id, code, control);
    }
}

std::intptr_t ZANEffectPropertiesDialog::OnNotify(unsigned id, MJNotifyHeader& header)
{
    if (id == EffectListId)
    {
        if (header.code == MJNM::Click)
            OnEffectClick(false);
        else if (header.code == MJNM::DblClk)
            OnEffectClick(true);
        return 0;
    }
    return MJDialogWnd::OnNotify(id, header);
}

// ---------------------------------------------------------------- preview

void ZANEffectPropertiesDialog::OnTimer(unsigned id)
{
    if (id == CollectTimerId)
        CollectPreview();
    else if (id == RebuildTimerId)
    {
        // The timer is stopped at its first tick, which makes it a single delay; EffectChanging
        // starts it again. The collect timer above keeps running.
        MJMessageQueue::KillTimer(this, RebuildTimerId);
        m_rebuildTimer = 0;
        RebuildEditPreview();
    }
    else
        MJDialogWnd::OnTimer(id);
}

// Swaps in the newest finished movie and keeps the user's place in it, by time and not by frame
// number, along with whether it was playing. It is called on each tick and returns early while
// there is nothing new.
void ZANEffectPropertiesDialog::CollectPreview()
{
    if (!m_previewAvailable)
        return;
    std::string path;
    ZANMovieProperties properties;
    const int id = m_previewBuilder->GetCompletedPreview(path, properties);
    // The builder goes on reporting its last finished job, so a known id means that this movie is
    // already on show. An empty path means that no job has finished yet.
    if (id == m_shownRequestId || path.empty())
        return;
    const bool playing = m_previewWnd.IsPlaying() != 0;
    // A project may say 0 frames a second: count it as 1.
    const int oldRate = std::max(m_previewProperties.GetFrameRate(), 1);
    // The old position is turned into milliseconds before m_previewProperties is replaced, as it
    // needs the old frame rate. Frame 10 at 12 frames a second gives 833 ms.
    const long long time = static_cast<long long>(m_previewWnd.CurrentFrame()) * 1000 / oldRate;
    m_shownRequestId = id;
    m_previewProperties = properties;
    m_previewWnd.PreviewMovie(path);
    // The new movie may have other proportions, so the layout is worked out again after the
    // properties have been replaced.
    LayoutPreview();
    Invalidate();
    m_previewBar.Refresh();
    const int newRate = std::max(m_previewProperties.GetFrameRate(), 1);
    // Adding 500 rounds to the nearest frame. For 833 ms at 12 frames a second, 9996 + 500 gives
    // frame 10 again; without it the position would slip back to 9 with each rebuild.
    int frame = static_cast<int>((newRate * time + 500) / 1000);
    // A shorter movie ends earlier, so the frame is held to the last one, and to 0 when the movie
    // reports no frames.
    frame = std::min(frame, std::max(m_previewWnd.GetTotalFrames() - 1, 0));
    m_previewWnd.GotoFrame(frame);
    if (playing)
        m_previewWnd.Play();
    else
        m_previewWnd.Stop();
    m_previewBar.SetTarget(this);
}

void ZANEffectPropertiesDialog::LayoutPreview()
{
    const MJDrawRect place = ChildRect(PreviewPlaceholderId);
    // The dialog item's rectangle is used when it has one; otherwise the grid window's own place
    // stands in for it.
    const MJDrawRect grid = ChildRect(PresetsGridId).IsEmpty()
                                ? ScreenToClient(m_presetsGrid.GetWindowRect())
                                : ChildRect(PresetsGridId);
    if (m_previewBar.IsWindow())
        m_previewBar.MoveWindow(MJDrawRect(place.left, grid.top, place.right, grid.bottom), true);
    // The movie's frame ends 4 pixels above the grid's top, which leaves a gap over the playback
    // bar.
    m_previewFrame = MJDrawRect(place.left, place.top, place.right, grid.top - 4);
    if (m_previewAvailable && m_previewWnd.IsWindow())
    {
        // The movie window sits 2 pixels inside the frame, so that it does not cover the edge
        // drawn by OnPaint.
        MJGeometry::MJRect2D inner(m_previewFrame.left + 2, m_previewFrame.top + 2,
                                   m_previewFrame.right - 2, m_previewFrame.bottom - 2);
        // The size counts as at least 1 by 1, so the proportions can be worked out before the
        // first movie has arrived.
        inner.AspectTo(std::max(m_previewProperties.GetMovieWidth(), 1),
                       std::max(m_previewProperties.GetMovieHeight(), 1), true);
        m_previewWnd.MoveWindow(
            MJDrawRect(static_cast<int>(inner.left), static_cast<int>(inner.top),
                       static_cast<int>(inner.right), static_cast<int>(inner.bottom)),
            true);
    }
}

// Draws the sunken edge around the rectangle that LayoutPreview stored. CollectPreview invalidates
// the dialog after a new layout so that this runs again.
void ZANEffectPropertiesDialog::OnPaint()
{
    MJPaintDC dc(*this);
    MJDrawRect frame = m_previewFrame;
    dc.DrawEdge(frame, MJEdge::Sunken, MJBorder::Rect);
}

// Shuts down whatever could still call into the dialog: its timers, the panel's window and the
// bar, which loses its target. The control object itself is released later, in the destructor.
void ZANEffectPropertiesDialog::OnDestroy()
{
    MJMessageQueue::KillTimer(this, CollectTimerId);
    if (m_rebuildTimer != 0)
        MJMessageQueue::KillTimer(this, RebuildTimerId);
    m_rebuildTimer = 0;
    if (m_editControl)
        if (MJWnd* wnd = m_editControl->GetWnd(); wnd != nullptr && wnd->IsWindow())
            wnd->DestroyWindow();
    m_previewBar.SetTarget(nullptr);
    MJDialogWnd::OnDestroy();
}

// ---------------------------------------------------------------- target

void ZANEffectPropertiesDialog::Play()
{
    // The playback bar has the dialog as its target, and this and the methods below pass its
    // requests on to the preview window.
    m_previewWnd.Play();
}
void ZANEffectPropertiesDialog::Stop()
{
    m_previewWnd.Stop();
}
void ZANEffectPropertiesDialog::GotoFrame(int frame)
{
    m_previewWnd.GotoFrame(frame);
}
bool ZANEffectPropertiesDialog::IsPlaying()
{
    return m_previewWnd.IsPlaying() != 0;
}
int ZANEffectPropertiesDialog::GetCurrentFrame()
{
    return m_previewWnd.CurrentFrame();
}
int ZANEffectPropertiesDialog::GetTotalFrames()
{
    return m_previewWnd.GetTotalFrames();
}
int ZANEffectPropertiesDialog::GetFrameRate()
{
    // A rate of 0 is reported as 1, as in CollectPreview, so that a caller can divide by it.
    return std::max(m_previewProperties.GetFrameRate(), 1);
}

/*
 * Runs the modal "Choose Object" dialog and reports whether the user wants the default object, no
 * object or one definition of the movie. The caller passes the limits to SetChooserInfo first and
 * then calls ChooseObject, which starts from the choice already in the result. Setting up the
 * window builds the preview, fills the tree and checks the matching radio button. After that each
 * radio click or tree selection goes through ReadChoice into m_choice and m_object, and
 * UpdatePreview shows them. UseNewImage takes another way: it sets both members itself and closes
 * the dialog as if OK had been pressed.
 */
#include "edition/HLXObjectChooserDialog.h"

#include "basic-objects/objects/ZANImageObject.h"
#include "basic/MJCommand.h"
#include "controls/MJOpenFileDialog.h"
#include "edition/HLXModule.h"
#include "editor-basic/shell/ZANBasicComponent.h"
#include "editor-core/base/MJRegisteredObjectInfo.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANUndoList.h"
#include "editor-core/vector/ZANObjectPreviewWnd.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJTreeCtrl.h"
#include "platform/gui/MJDataExchange.h"

namespace
{
using D = HLXObjectChooserDialog;

// Adds the dialog's template to the module once per run, however many choosers are made, because
// the work sits in the initialiser of a function static.
void RegisterTemplate()
{
    static const bool registered = []
    {
        MJRegisterControlClasses();
        constexpr std::uint32_t Tab = MJWS::Visible | MJWS::TabStop;
        MJDialogResource resource = {
            D::ms_template_id,
            "Choose Object",
            MJWS::Popup | MJWS::Caption | MJWS::SysMenu | MJDS::ModalFrame | MJDS::SetFont |
                MJDS::Center,
            0,
            0,
            328,
            199,
            "MS Sans Serif",
            8,
        };
        auto& c = resource.controls;
        // The order of the three radio buttons matches the m_radio values: 0 is the default
        // object, 1 is none and 2 is the object in the tree. Their ids do not follow that order,
        // as None is 12005 and the default 12006. Moving a button here means changing OnInitDialog
        // and ReadChoice too.
        c.push_back({"Button", "Default object", D::ms_default_id,
                     Tab | MJWS::Group | MJBS::AutoRadioButton, 7, 7, 60, 10});
        c.push_back({"Button", "None", D::ms_none_id, MJWS::Visible | MJBS::AutoRadioButton, 7, 21,
                     33, 10});
        c.push_back({"Button", "Use the following object", D::ms_use_object_id,
                     MJWS::Visible | MJBS::AutoRadioButton, 7, 35, 91, 10});
        // The Group style on the tree ends the radio group that began at the default button.
        c.push_back({"TreeView", "", D::ms_tree_id,
                     Tab | MJWS::Group | MJWS::Border | MJTVS::HasLines | MJTVS::HasButtons |
                         MJTVS::LinesAtRoot | MJTVS::ShowSelAlways | MJTVS::DisableDragDrop,
                     20, 49, 150, 123});
        c.push_back({"Button", "OK", MJDialog::IdOK, Tab | MJBS::DefPushButton, 216, 178, 50, 14});
        c.push_back(
            {"Button", "Cancel", MJDialog::IdCancel, Tab | MJBS::PushButton, 271, 178, 50, 14});
        c.push_back({"Button", "Use New Image", D::ms_new_image_id, Tab | MJBS::PushButton, 7, 178,
                     60, 14});
        MJAddDialogResource(HLXGetModule(), resource);
        return true;
    }();
    (void)registered;
}
} // namespace

const MJOSGUID HLXObjectChooserDialog::ms_class_GUID = {
    0x8688BCBA, 0xF4C4, 0x4C08, {0xAF, 0xDE, 0x45, 0x08, 0x16, 0x24, 0x1B, 0x7F}};

// The comma expression registers the template before the base class is constructed with its id;
// the constructor's body would run only after the base.
HLXObjectChooserDialog::HLXObjectChooserDialog()
    : MJDialogWnd((RegisterTemplate(), HLXGetModule()), ms_template_id, nullptr)
{
}

HLXObjectChooserDialog::~HLXObjectChooserDialog() = default;

// Hands the manager the Create function rather than an object, under the GUID for object choosers.
void HLXObjectChooserDialog::RegisterObjectType(MJAutoInterface2<ZANComponentManager> manager)
{
    ZANRegisterBasicComponent(manager, ms_class_GUID, ZANComponentManager::ms_object_chooser_GUID,
                              ms_component_name, ms_priority, &HLXObjectChooserDialog::Create);
}

MJAutoInterface2<IMJUIComponent> HLXObjectChooserDialog::Create()
{
    return MJAutoInterface2<IMJUIComponent>(new HLXObjectChooserDialog);
}

void HLXObjectChooserDialog::SetChooserInfo(const ZANObjectChooserInfo& info)
{
    m_info = info;
}

// The result is both input and output: it seeds the dialog, and it is written back only on OK, so
// a cancelled dialog leaves the caller's values as they were.
bool HLXObjectChooserDialog::ChooseObject(ZANObjectChooserResult& result)
{
    // The dialog stays alive for the whole run whoever lets go of it.
    MJAutoInterface2<HLXObjectChooserDialog> self;
    self.Assign(this);
    m_choice = result.m_choice;
    m_object = result.m_object;
    // Filling the tree selects items, and each selection sends a notification. While this flag is
    // false ReadChoice ignores them, so they cannot overwrite the choice and object just taken
    // from the result.
    m_initialised = false;
    const int answer = DoModal();
    m_initialised = false;
    if (answer != MJDialog::IdOK)
        return false;
    // Read the choice before the object: ReadChoice records the tree's selection whichever radio
    // button is checked, so an object may come with a choice of none or default.
    result.m_choice = m_choice;
    result.m_object = m_object;
    return true;
}

// Gives null while the dialog has no window, so it can be called before the dialog opens and after
// it has closed.
MJTreeCtrl* HLXObjectChooserDialog::GetTree() const
{
    return IsWindow() ? dynamic_cast<MJTreeCtrl*>(GetDlgItem(ms_tree_id)) : nullptr;
}

bool HLXObjectChooserDialog::OnInitDialog()
{
    MJDialogWnd::OnInitDialog();
    // The preview occupies 123 x 106 dialog units from x 198, to the right of the tree, which ends
    // at 20 + 150 = 170. MapDialogRect turns the units into pixels for Create.
    MJDrawRect rect(198, 7, 198 + 123, 7 + 106);
    MapDialogRect(rect);
    m_preview = std::make_unique<ZANObjectPreviewWnd>();
    m_preview->Create(this, rect, ms_preview_id);
    if ((m_info.m_flags & ZANObjectChooserInfo::ms_offer_default) == 0)
        if (MJWnd* button = GetDlgItem(ms_default_id))
            button->EnableWindow(false);
    // Without this flag the tree stays empty.
    if ((m_info.m_flags & ZANObjectChooserInfo::ms_list_definitions) != 0)
        FillTree();
    // Any choice other than object or default falls to 1, the None button.
    m_radio = m_choice == ZANObjectChooserResult::ChoiceObject    ? 2
              : m_choice == ZANObjectChooserResult::ChoiceDefault ? 0
                                                                  : 1;
    {
        MJDataExchange exchange(*this, false);
        exchange.Radio(ms_default_id, m_radio);
    }
    // Works from the seeded m_choice and m_object, so it needs no ReadChoice and can run before
    // m_initialised is set.
    UpdatePreview();
    m_initialised = true;
    // Once the dialog shows, inside its own loop.
    if (m_onShown)
        PostMessage(MJMsg::App);
    return true;
}

std::intptr_t HLXObjectChooserDialog::WindowProc(MJMessage& msg)
{
    // Without a callback the message goes on to the base class like any other.
    if (msg.message == MJMsg::App && m_onShown)
    {
        m_onShown(*this);
        return 0;
    }
    return MJDialogWnd::WindowProc(msg);
}

void HLXObjectChooserDialog::OnDestroy()
{
    // The tree was given the address of m_images, so that link is cut while the tree still has a
    // window to receive the message.
    if (MJTreeCtrl* tree = GetTree())
        tree->SendMessage(MJTVM::SetImageList, MJTVSIL::Normal, 0);
    m_preview.reset();
    // Lets go of the listed definitions. The chosen one survives for ChooseObject, because
    // m_object holds its own reference.
    m_listed.clear();
    MJDialogWnd::OnDestroy();
}

void HLXObjectChooserDialog::FillTree()
{
    MJTreeCtrl* tree = GetTree();
    ZANFile* file = m_info.m_file;
    if (tree == nullptr || file == nullptr)
        return;
    // The same chooser can be opened again, so the images start afresh; otherwise icons from the
    // last run would stay in the list.
    m_images = MJImageList();
    m_images.Create(16, 16);
    tree->SendMessage(MJTVM::SetImageList, MJTVSIL::Normal,
                      reinterpret_cast<std::intptr_t>(&m_images));
    m_listed.clear();
    m_listed.reserve(static_cast<size_t>(file->GetTotalObjects()));
    for (int i = 0; i < file->GetTotalObjects(); ++i)
    {
        MJAutoInterface2<ZANObject> definition = file->GetObjectA(i);
        if (!definition)
            continue;
        // Both sides must agree: the definition has to accept the effect and the effect has to
        // accept the definition.
        if (m_info.m_effect && (!definition->CanApplyEffect(m_info.m_effect) ||
                                !m_info.m_effect->CanApplyTo(definition)))
            continue;
        // Leaves out definitions that use the excluded object.
        if (m_info.m_excludedObject &&
            definition->TestUsesObject(MJAutoInterface2<const ZANObject>(m_info.m_excludedObject),
                                       false) != 0)
            continue;
        // The default object has its own radio button, so it is not listed a second time in the
        // tree.
        if (definition.Get() == m_info.m_defaultObject.Get())
            continue;
        AddDefinition(definition);
    }
    // If AddDefinition selected nothing, because the seeded object is absent or not listed, the
    // first definition of the first group is selected. A later click on "Use the following object"
    // then finds an object at once.
    if (tree->GetNextItem(0, MJTVGN::Caret) == 0)
    {
        const MJTreeItem group = tree->GetNextItem(0, MJTVGN::Root);
        const MJTreeItem first = group != 0 ? tree->GetNextItem(group, MJTVGN::Child) : 0;
        if (first != 0)
            tree->SelectItem(first);
    }
}

// Puts a definition under the group of its type, making the group when the first one of that type
// arrives. With two images and then a button, the first image makes a group, the second finds it,
// and the button makes another. Groups are recognised by the address of the type's ZANObjectInfo
// kept in the item data, so this relies on one type giving the same info object each time.
// FillTree has already checked that the tree exists.
void HLXObjectChooserDialog::AddDefinition(const MJAutoInterface2<ZANObject>& definition)
{
    MJTreeCtrl* tree = GetTree();
    const ZANObjectInfo& type = definition->GetObjectFactory();
    const auto typeData = reinterpret_cast<std::intptr_t>(&type);
    MJTreeItem group = tree->GetNextItem(0, MJTVGN::Root);
    int image = 0;
    for (; group != 0; group = tree->GetNextItem(group, MJTVGN::Next))
    {
        MJTVItem item;
        item.mask = MJTVIF::Param | MJTVIF::Image;
        item.item = group;
        tree->SendMessage(MJTVM::GetItem, 0, reinterpret_cast<std::intptr_t>(&item));
        if (item.param == typeData)
        {
            image = item.image;
            break;
        }
    }
    if (group == 0)
    {
        const MJBitmap* icon = type.GetRegisteredInfo().GetIconBitmap();
        // Magenta is the icon's transparent colour. A type without a usable icon gets index -1,
        // and its definitions take over the same index from the group.
        image =
            icon != nullptr && icon->GetWidth() > 0 ? m_images.Add(*icon, MJRGB(255, 0, 255)) : -1;
        std::string name = static_cast<const char*>(type.GetName());
        MJTVInsertStruct insert;
        insert.parent = MJTVI::Root;
        insert.insertAfter = MJTVI::Sort;
        insert.item.mask = MJTVIF::Text | MJTVIF::Image | MJTVIF::SelectedImage | MJTVIF::Children |
                           MJTVIF::Param | MJTVIF::State;
        insert.item.text = &name;
        insert.item.image = image;
        insert.item.selectedImage = image;
        insert.item.children = 1;
        insert.item.state = MJTVIS::Expanded;
        insert.item.stateMask = MJTVIS::Expanded;
        insert.item.param = typeData;
        group = static_cast<MJTreeItem>(
            tree->SendMessage(MJTVM::InsertItem, 0, reinterpret_cast<std::intptr_t>(&insert)));
    }
    // The item data below is a bare pointer; this reference keeps the definition alive while the
    // tree lists it.
    m_listed.push_back(definition);
    std::string name = static_cast<const char*>(definition->GetObjectName());
    MJTVInsertStruct insert;
    insert.parent = group;
    insert.insertAfter = MJTVI::Sort;
    insert.item.mask = MJTVIF::Text | MJTVIF::Image | MJTVIF::SelectedImage | MJTVIF::Param;
    insert.item.text = &name;
    insert.item.image = image;
    insert.item.selectedImage = image;
    insert.item.param = reinterpret_cast<std::intptr_t>(definition.Get());
    const auto item = static_cast<MJTreeItem>(
        tree->SendMessage(MJTVM::InsertItem, 0, reinterpret_cast<std::intptr_t>(&insert)));
    // Brings back the selection the dialog was opened with.
    if (definition.Get() == m_object.Get())
        tree->SelectItem(item);
}

// Copies the state of the controls into m_choice and m_object. It relies on m_listed to turn the
// selected item back into a counted reference.
void HLXObjectChooserDialog::ReadChoice()
{
    if (!m_initialised)
        return;
    {
        MJDataExchange exchange(*this, true);
        exchange.Radio(ms_default_id, m_radio);
    }
    m_choice = m_radio == 0   ? ZANObjectChooserResult::ChoiceDefault
               : m_radio == 2 ? ZANObjectChooserResult::ChoiceObject
                              : ZANObjectChooserResult::ChoiceNone;
    // Cleared first, so the early returns below leave no object behind from an earlier selection.
    m_object.Free();
    MJTreeCtrl* tree = GetTree();
    if (tree == nullptr)
        return;
    const MJTreeItem selected = tree->GetNextItem(0, MJTVGN::Caret);
    // An item without a parent is a type group, not a definition, so it yields no object.
    if (selected == 0 || tree->GetNextItem(selected, MJTVGN::Parent) == 0)
        return;
    MJTVItem item;
    item.mask = MJTVIF::Param;
    item.item = selected;
    tree->SendMessage(MJTVM::GetItem, 0, reinterpret_cast<std::intptr_t>(&item));
    // The item data is only compared with the listed pointers and never dereferenced.
    for (const MJAutoInterface2<ZANObject>& listed : m_listed)
        if (reinterpret_cast<std::intptr_t>(listed.Get()) == item.param)
            m_object = listed;
}

void HLXObjectChooserDialog::UpdatePreview()
{
    // The tree can be used only while its radio button is the one chosen.
    if (MJTreeCtrl* tree = GetTree())
        tree->EnableWindow(m_choice == ZANObjectChooserResult::ChoiceObject);
    if (!m_preview)
        return;
    switch (m_choice)
    {
    case ZANObjectChooserResult::ChoiceObject:
        m_preview->SetObject(m_object);
        break;
    case ZANObjectChooserResult::ChoiceDefault:
        m_preview->SetObject(m_info.m_defaultObject);
        break;
    default:
        m_preview->SetObject({});
        break;
    }
}

std::intptr_t HLXObjectChooserDialog::OnCommand(unsigned id, unsigned code, MJWindowHandle control)
{
    if (code == MJBN::Clicked &&
        (id == ms_default_id || id == ms_none_id || id == ms_use_object_id))
    {
        // An automatic radio button has already moved its check when the click is reported, so
        // ReadChoice sees the new state.
        ReadChoice();
        UpdatePreview();
        return 0;
    }
    if (code == MJBN::Clicked && id == ms_new_image_id)
    {
        UseNewImage();
        return 0;
    }
    return MJDialogWnd::OnCommand(id, code, control);
}

std::intptr_t HLXObjectChooserDialog::OnNotify(unsigned id, MJNotifyHeader& header)
{
    // Also reached while FillTree runs; ReadChoice then returns at once and the preview is redrawn
    // from the seeded values.
    if (id == ms_tree_id && header.code == MJTVN::SelChanged)
    {
        ReadChoice();
        UpdatePreview();
    }
    return MJDialogWnd::OnNotify(id, header);
}

// Makes an image object from a file the user picks, adds it to the movie and chooses it. With no
// movie, or when the file dialog is cancelled, nothing changes and the chooser stays open.
void HLXObjectChooserDialog::UseNewImage()
{
    ZANFile* file = m_info.m_file;
    if (file == nullptr)
        return;
    MJOpenFileDialog dialog(MJOpenFileDialog::TypeOpen, "Image", ZANImageObject::ms_file_filter, "",
                            this);
    if (dialog.DoModal() != MJID::OK)
        return;
    MJAutoInterface2<ZANImageObject> image(new ZANImageObject);
    image->SetObjectName(file->GetNewObjectName(image->GetObjectFactory().GetName(), false),
                         nullptr);
    // The image file is set on a copy of the properties, which is then given back to the image.
    // All this happens before the image enters the movie, and only the insertion is handed the
    // command.
    MJAutoPtr2<ZANImageObjectProperties> properties(
        new ZANImageObjectProperties(image->GetProperties()));
    properties->GetImageResource().SetExternal(dialog.GetPathName());
    image->SetProperties(properties, nullptr);

    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand);
    holder->SetDescription("Add Image");
    MJEditor::MJCommand* command = file->GetUndoList().StartCommand(holder);
    file->InsertObject(image, 0, command);
    file->GetUndoList().CommitCommand(command);

    // Set directly because the tree has no item for the new image, so ReadChoice could not find
    // it. Ending with OK makes ChooseObject copy both values to the caller.
    m_choice = ZANObjectChooserResult::ChoiceObject;
    m_object = image;
    EndDialog(MJDialog::IdOK);
}

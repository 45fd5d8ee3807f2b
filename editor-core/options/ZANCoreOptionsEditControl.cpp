/*
 * Lets the user edit a ZANCoreOptions object through a set of pages, each a child dialog built
 * from a template that is registered once in code. ZANCoreOptionsPage owns the window, and PageWnd
 * hands set-up, data exchange and commands back to it. Show copies options into members and
 * UpdateData(false) moves those to the controls; UpdateOptions goes the other way, and edits reach
 * the options only there. The two style pages also keep a copy of each style and swap the one on
 * screen as the list selection changes. The View entry has a name and an icon but no window.
 */
#include "editor-core/options/ZANCoreOptionsEditControl.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "controls/MJColourSelector.h"
#include "controls/MJIntegerEditBox.h"
#include "editor-core/base/MJRegisteredObjectInfo.h"
#include "editor-core/base/ZANEditorModule.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJEditMessages.h"
#include "platform/controls/MJListBoxMessages.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDrawResources.h"
#include "platform/gui/MJDataExchange.h"
#include "platform/gui/MJDialog.h"

namespace
{
// Control ids of the pages.
constexpr unsigned LabelId = 0xFFFF;

// Object definitions.
constexpr unsigned LinkNamesId = 1025;
constexpr unsigned DeleteUnusedId = 1026;
constexpr unsigned AlwaysCopyId = 1016;
constexpr unsigned CopyIfRequiredId = 1017;
constexpr unsigned OffsetInstancesId = 1020;
constexpr unsigned PixelOffsetId = 1021;

// Grid.
constexpr unsigned GridSizeId = 1029;
// The same number as LinkNamesId. Ids are looked up within one page's dialog, so they have to
// differ within a page but may repeat between pages.
constexpr unsigned GridColourId = 1025;
constexpr unsigned RotationSnapId = 1030;
constexpr unsigned SkewSnapId = 1031;
constexpr unsigned IndividualId = 1028;
constexpr unsigned SnapToPixelId = 1033;

// Options.
constexpr unsigned TransformationStyleId = 1008;
constexpr unsigned GhostId = 1032;

// Handle styles.
constexpr unsigned HandleListId = 1035;
constexpr unsigned ShapeId = 1015;
constexpr unsigned HandleDrawStyleId = 1020;
constexpr unsigned SizeId = 1019;
constexpr unsigned HandleThicknessId = 1016;
constexpr unsigned OffsetId = 1027;
constexpr unsigned HandleColour1Id = 1017;
constexpr unsigned HandleColour2Id = 1018;
constexpr unsigned HandleColour1LabelId = 1023;
constexpr unsigned HandleColour2LabelId = 1024;

// Outline styles.
constexpr unsigned OutlineListId = 1036;
constexpr unsigned OutlineStyleId = 1010;
constexpr unsigned OutlineThicknessId = 1011;
constexpr unsigned OutlineColour1Id = 1012;
constexpr unsigned OutlineColour2Id = 1013;
constexpr unsigned OutlineColour1LabelId = 1021;
constexpr unsigned OutlineColour2LabelId = 1022;

// Name ids of the pages.
constexpr unsigned ObjectNameId = 100;
constexpr unsigned GridNameId = 280;
constexpr unsigned OutlineNameId = 281;
constexpr unsigned HandleNameId = 282;
constexpr unsigned OptionsNameId = 283;
constexpr unsigned ViewNameId = 284;

// List and combo box entries: the text's string id and the item's data.
using Row = MJDialogHelper::Row;

// The data, not the row position, is what is stored: the first row stands for style 2 and the last
// for style 0.
constexpr Row ms_transformation_styles[] = {{101, 2}, {102, 1}, {103, 0}};
// The data is the handle type and so the index into the page's m_styles. Type 3 has no row, so its
// style cannot be picked here, and UpdateOptions writes it back as Show loaded it.
constexpr Row ms_handle_types[] = {{104, 0}, {105, 1}, {106, 2}, {107, 4}, {108, 5}};
// Shapes step by 0x10 and the draw styles below run from 0 to 6, so the two share no bits and can
// be joined into one style word.
constexpr Row ms_handle_shapes[] = {
    {110, 0x00}, {111, 0x10}, {112, 0x20}, {140, 0x30}, {141, 0x40}};
constexpr Row ms_handle_draw_styles[] = {{113, 0}, {114, 1}, {115, 2}, {142, 3},
                                         {143, 4}, {144, 5}, {145, 6}};
constexpr Row ms_outline_types[] = {{117, 0}, {118, 1}, {119, 2}, {120, 3},
                                    {132, 4}, {133, 5}, {134, 6}};
constexpr Row ms_outline_styles[] = {{121, 0},  {122, 1},  {123, 2},  {124, 3}, {125, 4},
                                     {126, 5},  {127, 6},  {128, 7},  {129, 8}, {130, 9},
                                     {135, 10}, {136, 11}, {137, 12}, {138, 13}};

std::string LoadText(unsigned id)
{
    std::string text;
    ZANGetEditorModule().GetString(id, text);
    return text;
}

// The controls of a page, in dialog units.
constexpr std::uint32_t Shown = MJWS::Visible;
constexpr std::uint32_t Tab = MJWS::Visible | MJWS::TabStop;
// Auto check boxes toggle themselves, so no page handles a click; the state is read when data is
// next exchanged.
constexpr std::uint32_t Check = Tab | MJBS::AutoCheckBox;
// An integer edit box; its spin button, where it has one, is made at its
// right edge and narrows it by its own width.
constexpr std::uint32_t Field = Tab | MJWS::Border | MJES::AutoHScroll;
// The heights given for these controls include the opened list, which is why the Shape box, 80
// high at y 18, reaches past the next box at y 34.
constexpr std::uint32_t DropList = Tab | MJWS::VScroll | MJCBS::DropDownList;
// Notify makes the list box report selection changes. Without it OnPageCommand would not hear of a
// new row, and the style pages would go on showing the old style.
constexpr std::uint32_t List = Tab | MJWS::Border | MJWS::VScroll | MJLBS::Notify;

// Gives the pages one common size. The large group boxes keep a margin of 7 on each side: 7 + 236
// + 7 = 250 across and 7 + 126 + 7 = 140 down.
MJDialogResource PageResource(unsigned id)
{
    // Child windows without border or caption.
    return MJDialogResource{id, "", MJWS::Child | MJDS::SetFont, 0, 0, 250, 140, "MS Sans Serif",
                            8};
}

// Adds a label and its edit box as one row. The label sits 2 units lower so that its 8-unit text
// is centred against the 12-unit box. The spin button is not part of the template: the page's
// OnInitPage adds it through CreateSpinButton once the box exists.
void AddSpinField(std::vector<MJDialogControl>& controls, const char* label, unsigned id, int y)
{
    controls.push_back({"Static", label, LabelId, Shown, 15, y + 2, 60, 8});
    controls.push_back({MJIntegerEditBox::ClassName, "", id, Field, 80, y, 46, 12});
}

// The integer edit box of that id on the page.
MJIntegerEditBox* IntegerBox(MJWnd& dialog, unsigned id)
{
    return dynamic_cast<MJIntegerEditBox*>(dialog.GetDlgItem(id));
}

// The limits here only steer the spin button. Typed values are checked by exchange.Integer in the
// page's DoDataExchange, so the two ranges have to be changed together.
void CreateSpinButton(MJWnd& dialog, unsigned id, int minimum, int maximum)
{
    if (MJIntegerEditBox* box = IntegerBox(dialog, id))
        box->CreateSpinButton(minimum, maximum, false);
}

// Registers the control classes and then the templates of the five pages that have a window. The
// templates refer to their controls by class name, so a class must be known before a dialog is
// created from them.
void RegisterTemplates()
{
    MJRegisterControlClasses();
    MJIntegerEditBox::RegisterControlClass();
    MJColourSelector::RegisterControlClass();
    const MJOSModule& module = ZANGetEditorModule();

    MJDialogResource object = PageResource(ZANCoreOptionsPage::ObjectTemplateId);
    // The Group style on the first radio button starts the radio group, and the one on the "Offset
    // objects" check box ends it. The two radio buttons thus exclude each other and nothing else,
    // and exchange.Radio numbers them 0 and 1 from AlwaysCopyId.
    object.controls = {
        {"Button", "Link the names of objects and object definitions", LinkNamesId, Check, 7, 7,
         236, 10},
        {"Button", "Automatically delete unused object definitions", DeleteUnusedId, Check, 7, 21,
         236, 10},
        {"Button", "When pasting and duplicating objects", LabelId, Shown | MJBS::GroupBox, 7, 37,
         236, 84},
        {"Button", "Always copy the object definition", AlwaysCopyId,
         Tab | MJWS::Group | MJBS::AutoRadioButton, 15, 50, 220, 10},
        {"Button", "Only copy the object definition if required", CopyIfRequiredId,
         Shown | MJBS::AutoRadioButton, 15, 64, 220, 10},
        {"Button", "Offset objects when pasting and duplicating", OffsetInstancesId,
         Check | MJWS::Group, 15, 82, 220, 10},
        {"Static", "Offset Objects By:", LabelId, Shown, 15, 100, 70, 8},
        {MJIntegerEditBox::ClassName, "", PixelOffsetId, Field, 90, 98, 36, 12},
    };
    MJAddDialogResource(module, object);

    MJDialogResource grid = PageResource(ZANCoreOptionsPage::GridTemplateId);
    grid.controls.push_back(
        {"Button", "Snap Grid Settings", LabelId, Shown | MJBS::GroupBox, 7, 7, 236, 126});
    AddSpinField(grid.controls, "Grid Size:", GridSizeId, 20);
    grid.controls.push_back({"Static", "Grid Colour:", LabelId, Shown, 15, 40, 60, 8});
    grid.controls.push_back({MJColourSelector::ClassName, "", GridColourId, Tab, 80, 38, 46, 12});
    AddSpinField(grid.controls, "Rotation Snap:", RotationSnapId, 56);
    AddSpinField(grid.controls, "Skew Snap:", SkewSnapId, 74);
    grid.controls.push_back({"Button", "Snap each object in a multiple selection individually",
                             IndividualId, Check, 15, 94, 220, 10});
    grid.controls.push_back({"Button", "Snap to pixel", SnapToPixelId, Check, 15, 110, 220, 10});
    MJAddDialogResource(module, grid);

    // The two colour labels have ids of their own, unlike the other labels, because ApplyEnabling
    // has to find them and switch them together with their colour wells.
    MJDialogResource handle = PageResource(ZANCoreOptionsPage::HandleTemplateId);
    auto& h = handle.controls;
    h.push_back(
        {"Button", "Object Handle Styles", LabelId, Shown | MJBS::GroupBox, 7, 7, 236, 126});
    h.push_back({"Static", "Style For:", LabelId, Shown, 15, 20, 80, 8});
    h.push_back({"ListBox", "", HandleListId, List, 15, 30, 80, 96});
    h.push_back({"Static", "Shape:", LabelId, Shown, 105, 20, 40, 8});
    h.push_back({"ComboBox", "", ShapeId, DropList, 150, 18, 85, 80});
    h.push_back({"Static", "Style:", LabelId, Shown, 105, 36, 40, 8});
    h.push_back({"ComboBox", "", HandleDrawStyleId, DropList, 150, 34, 85, 100});
    h.push_back({"Static", "Size:", LabelId, Shown, 105, 52, 40, 8});
    h.push_back({MJIntegerEditBox::ClassName, "", SizeId, Field, 150, 50, 46, 12});
    h.push_back({"Static", "Thickness:", LabelId, Shown, 105, 68, 40, 8});
    h.push_back({MJIntegerEditBox::ClassName, "", HandleThicknessId, Field, 150, 66, 46, 12});
    h.push_back({"Static", "Offset:", LabelId, Shown, 105, 84, 40, 8});
    h.push_back({MJIntegerEditBox::ClassName, "", OffsetId, Field, 150, 82, 46, 12});
    h.push_back({"Static", "Colour1:", HandleColour1LabelId, Shown, 105, 100, 40, 8});
    h.push_back({MJColourSelector::ClassName, "", HandleColour1Id, Tab, 150, 98, 46, 12});
    h.push_back({"Static", "Colour2:", HandleColour2LabelId, Shown, 105, 116, 40, 8});
    h.push_back({MJColourSelector::ClassName, "", HandleColour2Id, Tab, 150, 114, 46, 12});
    MJAddDialogResource(module, handle);

    MJDialogResource options = PageResource(ZANCoreOptionsPage::OptionsTemplateId);
    options.controls = {
        {"Static", "Transformation Style", LabelId, Shown, 7, 9, 80, 8},
        {"ComboBox", "", TransformationStyleId, DropList, 90, 7, 100, 60},
        {"Button", "Draw a static 'ghost' of selected objects", GhostId, Check, 7, 27, 236, 10},
    };
    MJAddDialogResource(module, options);

    // Laid out like the handle page: a list on the left picks the style, the controls on the right
    // edit it, and the colour labels again have their own ids for ApplyEnabling.
    MJDialogResource outline = PageResource(ZANCoreOptionsPage::OutlineTemplateId);
    auto& o = outline.controls;
    o.push_back(
        {"Button", "Object Outline Styles", LabelId, Shown | MJBS::GroupBox, 7, 7, 236, 126});
    o.push_back({"Static", "Style For:", LabelId, Shown, 15, 20, 80, 8});
    o.push_back({"ListBox", "", OutlineListId, List, 15, 30, 90, 96});
    o.push_back({"Static", "Outline Style:", LabelId, Shown, 113, 20, 50, 8});
    o.push_back({"ComboBox", "", OutlineStyleId, DropList, 113, 30, 122, 120});
    o.push_back({"Static", "Thickness:", LabelId, Shown, 113, 52, 45, 8});
    o.push_back({MJIntegerEditBox::ClassName, "", OutlineThicknessId, Field, 163, 50, 46, 12});
    o.push_back({"Static", "Colour1:", OutlineColour1LabelId, Shown, 113, 70, 45, 8});
    o.push_back({MJColourSelector::ClassName, "", OutlineColour1Id, Tab, 163, 68, 46, 12});
    o.push_back({"Static", "Colour2:", OutlineColour2LabelId, Shown, 113, 88, 45, 8});
    o.push_back({MJColourSelector::ClassName, "", OutlineColour2Id, Tab, 163, 86, 46, 12});
    MJAddDialogResource(module, outline);
}

// The icons of the pages, five 16-pixel tiles on magenta: object
// definitions (a box), grid, handles, outline, options (a check mark).
MJBitmap MakeIconStrip()
{
    // One character is one pixel: 16 rows of 80, with tile i starting at column 16 * i. The
    // handles tile, index 2, therefore fills columns 32 to 47. A row of another length would put
    // the later tiles out of line.
    const std::vector<std::string_view> rows = {
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmkmmmkmmmkmmmkmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmkmmmkmmmkmmmkmmkkkmmmmmmmmkkkmmbmbmbmbmbmbmbmmmmmmmmmmmmmmmmmmm",
        "mmmbbbbbbbbbbmmmkkkkkkkkkkkkkkkmkwkmmmmmmmmkwkmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmgm",
        "mmmbwwwwwwwwbmmmmkmmmkmmmkmmmkmmkkkkkkkkkkkkkkmmbmmmmmmmmmmmbmmmmmmmmmmmmmmmggmm",
        "mmmbwwwwwwwwbmmmmkmmmkmmmkmmmkmmmmkmmmmmmmmkmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmggmmm",
        "mmmbwwwwwwwwbmmmmkmmmkmmmkmmmkmmmmkmmmmmmmmkmmmmbmmmmmmmmmmmbmmmmmmmmmmmmggmmmm",
        "mmmbwwwwwwwwbmmmkkkkkkkkkkkkkkkmmmkmmmmmmmmkmmmmmmmmmmmmmmmmmmmmmmmmmmmmggmmmmm",
        "mmmbwwwwwwwwbmmmmkmmmkmmmkmmmkmmmmkmmmmmmmmkmmmmbmmmmmmmmmmmbmmmggmmmmmggmmmmmm",
        "mmmbwwwwwwwwbmmmmkmmmkmmmkmmmkmmmmkmmmmmmmmkmmmmmmmmmmmmmmmmmmmmmggmmmggmmmmmmm",
        "mmmbwwwwwwwwbmmmmkmmmkmmmkmmmkmmmmkmmmmmmmmkmmmmbmmmmmmmmmmmbmmmmmggmggmmmmmmmmm",
        "mmmbbbbbbbbbbmmmkkkkkkkkkkkkkkkmkkkkkkkkkkkkkkmmmmmmmmmmmmmmmmmmmmmmgggmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmkmmmkmmmkmmmkmmkwkmmmmmmmmkwkmmbmbmbmbmbmbmbmmmmmmmgmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmkmmmkmmmkmmmkmmkkkmmmmmmmmkkkmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmkmmmkmmmkmmmkmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
    };
    // Gives the colour for each letter used in the rows; a new letter in the drawing needs an
    // entry here too.
    return MJBitmapFromRows(rows, {{'m', MJRGB(255, 0, 255)},
                                   {'b', MJRGB(0, 0, 128)},
                                   {'w', MJRGB(255, 255, 255)},
                                   {'k', MJRGB(96, 96, 96)},
                                   {'g', MJRGB(0, 128, 0)}});
}

// Adds the icon strip alone. The page names need no registration here, since LoadText reads them
// from the editor module's strings by id.
void RegisterNamesAndIcons()
{
    MJAddBitmapResource(ZANGetEditorModule(), ZANCoreOptionsPage::IconStripId, MakeIconStrip());
}

// Registers the strip before loading from it, so an icon can be asked for at any time; after the
// first call the registration does nothing. It is a free function because the View control, which
// is not a ZANCoreOptionsPage, uses it as well.
void GetPageIcon(MJBitmap& bitmap, int index)
{
    ZANCoreOptionsPage::RegisterResources();
    MJRegisteredObjectInfo::LoadBitmapA(bitmap, ZANCoreOptionsPage::IconStripId, index, 1, 16,
                                        &ZANGetEditorModule());
}
} // namespace

// The page's child dialog: hands its set-up, data exchange and commands to
// the page. A page is part of a larger dialog: Return and Escape are that
// dialog's, not the page's.
class ZANCoreOptionsPage::PageWnd : public MJDialogWnd
{
public:
    PageWnd(ZANCoreOptionsPage& page, unsigned templateId, MJWnd* parent)
        : MJDialogWnd(ZANGetEditorModule(), templateId, parent), m_page(page)
    {
    }

protected:
    // The order matters: OnInitPage fills the lists and sets the ranges, and UpdateControls then
    // selects rows in those lists. On the style pages it also relies on the list selection that
    // OnInitPage makes.
    bool OnInitDialog() override
    {
        m_page.OnInitPage();
        m_page.UpdateControls();
        return true;
    }
    // Reached through UpdateData in both directions; the page tells them apart by
    // exchange.IsSaving().
    void DoDataExchange(MJDataExchange& exchange) override { m_page.DoDataExchange(exchange); }
    void OnOK() override {}
    void OnCancel() override {}
    std::intptr_t OnCommand(unsigned id, unsigned code, MJWindowHandle control) override
    {
        // The page gets the first say on its own controls, and a command it handles ends here with
        // 0. The OK and Cancel ids bypass the page and go straight to the base class.
        if (id != MJDialog::IdOK && id != MJDialog::IdCancel && m_page.OnPageCommand(id, code))
            return 0;
        return MJDialogWnd::OnCommand(id, code, control);
    }

private:
    ZANCoreOptionsPage& m_page;
};

ZANCoreOptionsPage::ZANCoreOptionsPage(MJAutoInterface2<ZANCoreOptions> options,
                                       unsigned templateId, unsigned nameId, int iconIndex,
                                       int order)
    : MJDialogHelper(ZANGetEditorModule()), m_options(std::move(options)), m_templateId(templateId),
      m_nameId(nameId), m_iconIndex(iconIndex), m_order(order)
{
    RegisterResources();
}

ZANCoreOptionsPage::~ZANCoreOptionsPage()
{
    // The window goes before the page it calls back.
    m_dialog.reset();
}

void ZANCoreOptionsPage::RegisterResources()
{
    // The static initialiser runs the registrations on the first call only, and the language makes
    // concurrent first calls wait for it. The comma expression is there just to give the two void
    // calls a value to store.
    static const bool registered = (RegisterTemplates(), RegisterNamesAndIcons(), true);
    (void)registered;
}

MJString ZANCoreOptionsPage::GetEditControlName() const
{
    return MJString(LoadText(m_nameId).c_str());
}

void ZANCoreOptionsPage::GetEditControlBitmap(MJBitmap& bitmap) const
{
    GetPageIcon(bitmap, m_iconIndex);
}

int ZANCoreOptionsPage::GetEditControlOrder() const
{
    return m_order;
}

// Drops a window left from an earlier call before making the new one. If creation fails, m_dialog
// is cleared again, so GetEditControlWindow returns null and not a dialog without a window.
bool ZANCoreOptionsPage::CreateEditControlWindow(MJWnd* parent)
{
    m_dialog.reset();
    auto dialog = std::make_unique<PageWnd>(*this, m_templateId, parent);
    // The page's set-up calls back through m_dialog, so it is in place first.
    m_dialog = std::move(dialog);
    if (!m_dialog->Create())
    {
        m_dialog.reset();
        return false;
    }
    return true;
}

// The page keeps ownership. The pointer is null until a window has been created, and it stops
// being valid when the page is destroyed or makes a new window.
MJWnd* ZANCoreOptionsPage::GetEditControlWindow()
{
    return m_dialog.get();
}

bool ZANCoreOptionsPage::UpdateData(bool saveAndValidate)
{
    // Without a window this reports failure, whichever direction is asked for. UpdateOptions on
    // the plain pages relies on that: a page that was never opened writes nothing, so its unset
    // members cannot overwrite the options.
    return m_dialog != nullptr && m_dialog->IsWindow() && m_dialog->UpdateData(saveAndValidate);
}

// By default no command is handled, so PageWnd passes each one on to the base class. The style
// pages override this.
bool ZANCoreOptionsPage::OnPageCommand(unsigned, unsigned)
{
    return false;
}

void ZANCoreOptionsPage::UpdateControls()
{
    Show(GetOptions());
}

// Shows the values of a default-constructed ZANCoreOptions. The edited options stay as they are
// until UpdateOptions is called, so a reset that is not applied has no effect on them.
void ZANCoreOptionsPage::ResetControls()
{
    Show(ZANCoreOptions());
}

// Gives 0, which is black, when there is no window or the id is not a colour selector.
MJColour ZANCoreOptionsPage::GetWellColour(unsigned id) const
{
    auto* well = m_dialog ? dynamic_cast<MJColourSelector*>(m_dialog->GetDlgItem(id)) : nullptr;
    return well != nullptr ? well->GetColour() : 0;
}

// The well is given the lower 24 bits only. The pages put 0xFF back into the top byte when they
// store a colour, so 0xFF204060 is shown as 0x204060 and saved as 0xFF204060 again.
void ZANCoreOptionsPage::SetWellColour(unsigned id, MJColour colour)
{
    if (auto* well = m_dialog ? dynamic_cast<MJColourSelector*>(m_dialog->GetDlgItem(id)) : nullptr)
        well->SetColour(colour & 0xFFFFFF, true);
}

// Object definitions ------------------------------------------------------

ZANCoreOptionsEditControl::ZANCoreOptionsEditControl(MJAutoInterface2<ZANCoreOptions> options)
    : ZANCoreOptionsPage(std::move(options), ObjectTemplateId, ObjectNameId, 0, 400)
{
}

// This box gets a range but no spin button. The range is the same 0 to 50 that DoDataExchange
// checks.
void ZANCoreOptionsEditControl::OnInitPage()
{
    if (MJIntegerEditBox* offset = IntegerBox(*GetDialog(), PixelOffsetId))
        offset->SetRange(0, 50, true);
}

void ZANCoreOptionsEditControl::DoDataExchange(MJDataExchange& exchange)
{
    exchange.Check(LinkNamesId, m_link);
    exchange.Check(DeleteUnusedId, m_deleteUnused);
    exchange.Radio(AlwaysCopyId, m_copyChoice);
    exchange.Check(OffsetInstancesId, m_offset);
    exchange.Integer(PixelOffsetId, m_pixelOffset, 0, 50);
}

// The members are numbers because the exchange works with check states and radio positions, not
// with bool. In m_copyChoice, 0 is "always copy" and 1 is "only if required". Without a window the
// final UpdateData does nothing and just the members are set.
void ZANCoreOptionsEditControl::Show(const ZANCoreOptions& options)
{
    m_link = options.GetLinkObjectInstanceNames() ? 1 : 0;
    m_deleteUnused = options.GetDeleteUnusedObjects() ? 1 : 0;
    m_copyChoice = options.GetAlwaysCopyObjects() ? 0 : 1;
    m_offset = options.GetOffsetInstances() ? 1 : 0;
    m_pixelOffset = options.GetInstancePixelOffset();
    UpdateData(false);
}

void ZANCoreOptionsEditControl::UpdateOptions(MJEditor::MJUpdateHintList&)
{
    // Stops before the first setter when a value is refused or there is no window, so the options
    // are changed as a whole or not at all.
    if (!UpdateData(true))
        return;
    ZANCoreOptions& options = GetOptions();
    options.SetLinkObjectInstanceNames(m_link == 1);
    options.SetDeleteUnusedObjects(m_deleteUnused == 1);
    // Any choice other than 1 counts as "always copy", so a value that names neither radio button
    // ends up there as well.
    options.SetAlwaysCopyObjects(m_copyChoice != 1);
    options.SetOffsetInstances(m_offset == 1);
    options.SetInstancePixelOffset(m_pixelOffset);
}

// View ----------------------------------------------------------------------

ZANCoreOptionsViewEditControl::ZANCoreOptionsViewEditControl(
    MJAutoInterface2<ZANCoreOptions> options)
    : m_options(std::move(options))
{
    // This class is not derived from ZANCoreOptionsPage, so it has to ask for the shared resources
    // itself.
    ZANCoreOptionsPage::RegisterResources();
}

MJString ZANCoreOptionsViewEditControl::GetEditControlName() const
{
    return MJString(LoadText(ViewNameId).c_str());
}

void ZANCoreOptionsViewEditControl::GetEditControlBitmap(MJBitmap& bitmap) const
{
    // Uses tile 0, the box, which the object definitions page shows too.
    GetPageIcon(bitmap, 0);
}

int ZANCoreOptionsViewEditControl::GetEditControlOrder() const
{
    return 100;
}

// There is no page behind this entry: creation reports false, the window is null, and the three
// methods at the end have nothing to store, show or reset.
bool ZANCoreOptionsViewEditControl::CreateEditControlWindow(MJWnd*)
{
    return false;
}

MJWnd* ZANCoreOptionsViewEditControl::GetEditControlWindow()
{
    return nullptr;
}

void ZANCoreOptionsViewEditControl::UpdateOptions(MJEditor::MJUpdateHintList&) {}
void ZANCoreOptionsViewEditControl::UpdateControls() {}
void ZANCoreOptionsViewEditControl::ResetControls() {}

// Grid ----------------------------------------------------------------------

ZANCoreOptionsViewGridEditControl::ZANCoreOptionsViewGridEditControl(
    MJAutoInterface2<ZANCoreOptions> options)
    : ZANCoreOptionsPage(std::move(options), GridTemplateId, GridNameId, 1, 100)
{
}

// Each range repeats the limits that DoDataExchange checks; a wider spin range would let the
// buttons reach values that are then refused.
void ZANCoreOptionsViewGridEditControl::OnInitPage()
{
    CreateSpinButton(*GetDialog(), GridSizeId, 5, 50);
    CreateSpinButton(*GetDialog(), RotationSnapId, 1, 45);
    CreateSpinButton(*GetDialog(), SkewSnapId, 1, 45);
}

void ZANCoreOptionsViewGridEditControl::DoDataExchange(MJDataExchange& exchange)
{
    exchange.Integer(GridSizeId, m_gridSize, 5, 50);
    if (exchange.IsSaving())
    {
        // At this point only the grid size has been checked, so Failed() speaks for that field
        // alone. A rotation or skew refused further down leaves the new colour in m_colour, but
        // UpdateOptions then returns before using it.
        if (!exchange.Failed())
            m_colour = GetWellColour(GridColourId);
    }
    else
        SetWellColour(GridColourId, m_colour);
    exchange.Integer(RotationSnapId, m_rotation, 1, 45);
    exchange.Integer(SkewSnapId, m_skew, 1, 45);
    exchange.Check(IndividualId, m_individual);
    exchange.Check(SnapToPixelId, m_snapToPixel);
}

void ZANCoreOptionsViewGridEditControl::Show(const ZANCoreOptions& options)
{
    const MJVEGridSettings& grid = options.GetGridSettings();
    // Pixels of 20 units.
    m_gridSize = grid.GetSquareGridSize() / 20;
    m_colour = grid.GetGridColour() & 0xFFFFFF;
    m_rotation = grid.GetRotationSnapIncrement();
    m_skew = grid.GetSkewSnapIncrement();
    m_individual = grid.GetMultipleSnapIndividual() ? 1 : 0;
    // A base grid of 20 units is one pixel. Every other base size shows as unticked and is saved
    // as 1.
    m_snapToPixel = grid.GetBaseGridSize() == 20 ? 1 : 0;
    UpdateData(false);
}

void ZANCoreOptionsViewGridEditControl::UpdateOptions(MJEditor::MJUpdateHintList&)
{
    if (!UpdateData(true))
        return;
    // Works on a copy of the current settings, so whatever this page does not edit keeps its
    // value, and the options receive the result in one step.
    MJVEGridSettings grid = GetOptions().GetGridSettings();
    grid.SetSquareGridSize(m_gridSize * 20);
    grid.SetGridColour(m_colour | 0xFF000000u);
    grid.SetRotationSnapIncrement(m_rotation);
    grid.SetSkewSnapIncrement(m_skew);
    grid.SetMultipleSnapIndividual(m_individual == 1);
    grid.SetBaseGridSize(m_snapToPixel == 1 ? 20 : 1);
    GetOptions().SetGridSettings(grid);
}

// Style pages ---------------------------------------------------------------

template <typename Style, int Count>
ZANCoreOptionsStylesPage<Style, Count>::ZANCoreOptionsStylesPage(
    MJAutoInterface2<ZANCoreOptions> options, unsigned templateId, unsigned nameId, int iconIndex,
    int order, const ControlIds& ids)
    : ZANCoreOptionsPage(std::move(options), templateId, nameId, iconIndex, order), m_ids(ids)
{
}

// Moves the two colours between the wells and the members in the direction of the exchange. It
// does not look at Failed(): when saving, m_colour1 and m_colour2 are only working values, and
// StoreShownStyle uses them only if the whole exchange succeeded.
template <typename Style, int Count>
void ZANCoreOptionsStylesPage<Style, Count>::ExchangeColours(MJDataExchange& exchange)
{
    if (exchange.IsSaving())
    {
        m_colour1 = GetWellColour(m_ids.colour1);
        m_colour2 = GetWellColour(m_ids.colour2);
    }
    else
    {
        SetWellColour(m_ids.colour1, m_colour1);
        SetWellColour(m_ids.colour2, m_colour2);
    }
}

// Writes the controls back into the style they belong to, m_styles[m_shown]. An m_shown outside 0
// to Count - 1 means that no style is on screen, which counts as success with nothing to store.
// False means that UpdateData failed; the stored style is then unchanged. KeepStyle fills in the
// parts particular to the style type and the colours are added here, so anything neither of them
// sets survives.
template <typename Style, int Count> bool ZANCoreOptionsStylesPage<Style, Count>::StoreShownStyle()
{
    if (m_shown < 0 || m_shown >= Count)
        return true;
    if (!UpdateData(true))
        return false;
    Style& style = m_styles[m_shown];
    KeepStyle(style);
    style.SetColour1(m_colour1 | 0xFF000000u);
    style.SetColour2(m_colour2 | 0xFF000000u);
    return true;
}

// Handles the change from one style to another. The controls still hold the old style when the
// list already has the new selection, so they must be stored before m_shown changes. With m_shown
// at 1 and a click on the row with data 4, the controls go into m_styles[1], m_shown becomes 4,
// and m_styles[4] is shown.
template <typename Style, int Count>
void ZANCoreOptionsStylesPage<Style, Count>::ShowSelectedStyle()
{
    MJDialogWnd* dialog = GetDialog();
    if (dialog == nullptr)
        return;
    // A refused value keeps its style shown, so that nothing typed is lost.
    if (!StoreShownStyle())
    {
        SelectListBoxData(dialog->GetDlgItem(m_ids.list), m_shown);
        return;
    }
    // Needs a selected row, which OnInitPage provides. When called from Show, m_shown is still
    // Count here, one past the last style, and has to be replaced before it is used as an index.
    GetSelectedListBoxData(dialog->GetDlgItem(m_ids.list), m_shown);
    const Style& style = m_styles[m_shown];
    ShowStyle(style);
    m_colour1 = style.GetColour1() & 0xFFFFFF;
    m_colour2 = style.GetColour2() & 0xFFFFFF;
    UpdateData(false);
    // Has to follow UpdateData(false), because ApplyEnabling reads the draw style from the combo
    // box and not from a member.
    ApplyEnabling();
}

// Enables each colour well and its label according to the draw style now chosen in the combo box,
// even if that choice is not stored yet. Both colours start as used, and GetUsedColours only
// switches off those the style does without.
template <typename Style, int Count> void ZANCoreOptionsStylesPage<Style, Count>::ApplyEnabling()
{
    MJDialogWnd* dialog = GetDialog();
    if (dialog == nullptr)
        return;
    int style = 0;
    GetSelectedComboData(dialog->GetDlgItem(m_ids.drawStyle), style);
    bool colour1 = true;
    bool colour2 = true;
    GetUsedColours(style, colour1, colour2);
    EnableControls(*dialog, {m_ids.colour1, m_ids.colour1Label, 0}, colour1);
    EnableControls(*dialog, {m_ids.colour2, m_ids.colour2Label, 0}, colour2);
}

// A new row in the list swaps the style on screen. A new draw style only changes which colours are
// enabled; the choice itself goes into m_styles later, when another row is picked or UpdateOptions
// runs.
template <typename Style, int Count>
bool ZANCoreOptionsStylesPage<Style, Count>::OnPageCommand(unsigned id, unsigned code)
{
    if (id == m_ids.list && code == MJLBN::SelChange)
        ShowSelectedStyle();
    else if (id == m_ids.drawStyle && code == MJCBN::SelChange)
        ApplyEnabling();
    else
        return false;
    return true;
}

// Loads a fresh copy of all styles. Setting m_shown to Count marks the controls as belonging to
// none of them; otherwise ShowSelectedStyle would first store the old screen values over a style
// just loaded. The row selected in the list stays the same, so a reset shows the new values of the
// same style.
template <typename Style, int Count>
void ZANCoreOptionsStylesPage<Style, Count>::Show(const ZANCoreOptions& options)
{
    for (int i = 0; i < Count; ++i)
        m_styles[i] = GetSetStyle(options, i);
    m_shown = Count;
    ShowSelectedStyle();
}

// The style on screen may hold edits that are not in m_styles yet, so it is stored first. If it is
// refused, none of the styles is written. The window is tested beforehand because StoreShownStyle
// can fail for lack of one, which is not a refused value.
template <typename Style, int Count>
void ZANCoreOptionsStylesPage<Style, Count>::UpdateOptions(MJEditor::MJUpdateHintList&)
{
    if (GetDialog() != nullptr && !StoreShownStyle())
        return;
    for (int i = 0; i < Count; ++i)
        SetSetStyle(GetOptions(), i, m_styles[i]);
}

// The template's member functions are defined in this source file, so the two versions in use are
// instantiated here for other source files to link with. A page for another style type would need
// its own line.
template class ZANCoreOptionsStylesPage<MJVEHandleStyle, ZANCoreOptions::ms_total_handle_types>;
template class ZANCoreOptionsStylesPage<MJVEBorderStyle, ZANCoreOptions::ms_total_outline_types>;

// Handle styles -------------------------------------------------------------

ZANCoreOptionsViewHandleEditControl::ZANCoreOptionsViewHandleEditControl(
    MJAutoInterface2<ZANCoreOptions> options)
    : ZANCoreOptionsStylesPage(std::move(options), HandleTemplateId, HandleNameId, 2, 150,
                               {HandleListId, HandleDrawStyleId, HandleColour1Id,
                                HandleColour1LabelId, HandleColour2Id, HandleColour2LabelId})
{
}

// The first row is selected here because UpdateControls runs next and shows the style of the
// selected row.
void ZANCoreOptionsViewHandleEditControl::OnInitPage()
{
    MJDialogWnd& dialog = *GetDialog();
    InitialiseListBox(dialog.GetDlgItem(HandleListId), ms_handle_types);
    dialog.GetDlgItem(HandleListId)->SendMessage(MJLB::SetCurSel, 0);
    InitialiseCombo(dialog.GetDlgItem(ShapeId), ms_handle_shapes);
    InitialiseCombo(dialog.GetDlgItem(HandleDrawStyleId), ms_handle_draw_styles);
    CreateSpinButton(dialog, SizeId, 1, 50);
    CreateSpinButton(dialog, HandleThicknessId, 1, 20);
    CreateSpinButton(dialog, OffsetId, 0, 50);
}

// Runs from the dialog's own UpdateData, so the dialog is present. Combo boxes move the data of
// the selected row, not its position. The number limits match the spin buttons set in OnInitPage.
void ZANCoreOptionsViewHandleEditControl::DoDataExchange(MJDataExchange& exchange)
{
    MJDialogWnd& dialog = *GetDialog();
    if (exchange.IsSaving())
    {
        GetSelectedComboData(dialog.GetDlgItem(ShapeId), m_shape);
        GetSelectedComboData(dialog.GetDlgItem(HandleDrawStyleId), m_drawStyle);
    }
    else
    {
        SelectComboData(dialog.GetDlgItem(ShapeId), m_shape);
        SelectComboData(dialog.GetDlgItem(HandleDrawStyleId), m_drawStyle);
    }
    exchange.Integer(SizeId, m_size, 1, 50);
    exchange.Integer(HandleThicknessId, m_thickness, 1, 20);
    exchange.Integer(OffsetId, m_offset, 0, 50);
    ExchangeColours(exchange);
}

// The index is turned straight into a HandleType, so the data in ms_handle_types has to follow
// that enumeration's numbering.
MJVEHandleStyle ZANCoreOptionsViewHandleEditControl::GetSetStyle(const ZANCoreOptions& options,
                                                                 int index) const
{
    return options.GetHandleStyle(static_cast<ZANCoreOptions::HandleType>(index));
}

void ZANCoreOptionsViewHandleEditControl::SetSetStyle(ZANCoreOptions& options, int index,
                                                      const MJVEHandleStyle& style) const
{
    options.SetHandleStyle(static_cast<ZANCoreOptions::HandleType>(index), style);
}

// Splits the style word into the parts the two combo boxes show. With the values of their tables,
// 0x23 is shape 0x20 with draw style 3.
void ZANCoreOptionsViewHandleEditControl::ShowStyle(const MJVEHandleStyle& style)
{
    m_shape = static_cast<int>(style.GetStyle() & MJVEHandleStyle::ShapeMask);
    m_drawStyle = static_cast<int>(style.GetStyle() & MJVEHandleStyle::DrawStyleMask);
    m_size = style.GetSize();
    m_thickness = style.GetThickness();
    m_offset = style.GetOffset();
}

// The reverse of ShowStyle: shape 0x20 and draw style 3 join to 0x23. A plain OR is enough because
// the values in the two tables have no bits in common.
void ZANCoreOptionsViewHandleEditControl::KeepStyle(MJVEHandleStyle& style) const
{
    // Only the shape and the draw style are kept of the style word.
    style.SetStyle(static_cast<std::uint32_t>(m_shape | m_drawStyle));
    style.SetSize(m_size);
    style.SetThickness(m_thickness);
    style.SetOffset(m_offset);
}

// Only ever clears the flags, so the caller has to set both to true first. Hollow and solid
// handles use the first colour, the two inverse styles use none, and the remaining styles keep
// both.
void ZANCoreOptionsViewHandleEditControl::GetUsedColours(int drawStyle, bool& colour1,
                                                         bool& colour2) const
{
    switch (drawStyle)
    {
    case MJVEHandleStyle::Hollow:
    case MJVEHandleStyle::Solid:
        colour2 = false;
        break;
    case MJVEHandleStyle::InverseSolid:
    case MJVEHandleStyle::InverseOutline:
        colour1 = colour2 = false;
        break;
    default:
        break;
    }
}

// Options -------------------------------------------------------------------

ZANCoreOptionsViewOptionsEditControl::ZANCoreOptionsViewOptionsEditControl(
    MJAutoInterface2<ZANCoreOptions> options)
    : ZANCoreOptionsPage(std::move(options), OptionsTemplateId, OptionsNameId, 4, 250)
{
}

void ZANCoreOptionsViewOptionsEditControl::OnInitPage()
{
    // Fills the combo box before UpdateControls runs, since a row can only be selected once it is
    // there.
    InitialiseCombo(GetDialog()->GetDlgItem(TransformationStyleId), ms_transformation_styles);
}

void ZANCoreOptionsViewOptionsEditControl::DoDataExchange(MJDataExchange& exchange)
{
    MJWnd* styles = GetDialog()->GetDlgItem(TransformationStyleId);
    if (exchange.IsSaving())
        GetSelectedComboData(styles, m_style);
    else
        SelectComboData(styles, m_style);
    exchange.Check(GhostId, m_ghost);
}

void ZANCoreOptionsViewOptionsEditControl::Show(const ZANCoreOptions& options)
{
    // The number of the style is matched against the row data, so style 2 selects the first row of
    // ms_transformation_styles.
    m_style = static_cast<int>(options.GetTransformationStyle());
    m_ghost = options.GetStaticGhostSelectedObject() ? 1 : 0;
    UpdateData(false);
}

void ZANCoreOptionsViewOptionsEditControl::UpdateOptions(MJEditor::MJUpdateHintList&)
{
    if (!UpdateData(true))
        return;
    // m_style holds row data, so the cast gives a valid style as long as the table's numbers agree
    // with the enumeration.
    GetOptions().SetTransformationStyle(
        static_cast<MJGeometry::MJSuperTransformation::Style>(m_style));
    GetOptions().SetStaticGhostSelectedObject(m_ghost == 1);
}

// Outline styles ------------------------------------------------------------

ZANCoreOptionsViewOutlineEditControl::ZANCoreOptionsViewOutlineEditControl(
    MJAutoInterface2<ZANCoreOptions> options)
    : ZANCoreOptionsStylesPage(std::move(options), OutlineTemplateId, OutlineNameId, 3, 200,
                               {OutlineListId, OutlineStyleId, OutlineColour1Id,
                                OutlineColour1LabelId, OutlineColour2Id, OutlineColour2LabelId})
{
}

// As on the handle page, a row must be selected before the first Show. Here only the thickness has
// a spin button, with the same 1 to 20 as in DoDataExchange.
void ZANCoreOptionsViewOutlineEditControl::OnInitPage()
{
    MJDialogWnd& dialog = *GetDialog();
    InitialiseListBox(dialog.GetDlgItem(OutlineListId), ms_outline_types);
    dialog.GetDlgItem(OutlineListId)->SendMessage(MJLB::SetCurSel, 0);
    InitialiseCombo(dialog.GetDlgItem(OutlineStyleId), ms_outline_styles);
    CreateSpinButton(dialog, OutlineThicknessId, 1, 20);
}

// The style and colours are taken over without a check, so the thickness is the one value that can
// be refused here.
void ZANCoreOptionsViewOutlineEditControl::DoDataExchange(MJDataExchange& exchange)
{
    MJDialogWnd& dialog = *GetDialog();
    if (exchange.IsSaving())
        GetSelectedComboData(dialog.GetDlgItem(OutlineStyleId), m_style);
    else
        SelectComboData(dialog.GetDlgItem(OutlineStyleId), m_style);
    exchange.Integer(OutlineThicknessId, m_thickness, 1, 20);
    ExchangeColours(exchange);
}

// The list data runs from 0 to 6 without a gap and is used directly as the OutlineType.
MJVEBorderStyle ZANCoreOptionsViewOutlineEditControl::GetSetStyle(const ZANCoreOptions& options,
                                                                  int index) const
{
    return options.GetOutlineStyle(static_cast<ZANCoreOptions::OutlineType>(index));
}

void ZANCoreOptionsViewOutlineEditControl::SetSetStyle(ZANCoreOptions& options, int index,
                                                       const MJVEBorderStyle& style) const
{
    options.SetOutlineStyle(static_cast<ZANCoreOptions::OutlineType>(index), style);
}

// Unlike the handle style word, this style is a single value, so it goes to the combo box without
// masking.
void ZANCoreOptionsViewOutlineEditControl::ShowStyle(const MJVEBorderStyle& style)
{
    m_style = static_cast<int>(style.GetStyle());
    m_thickness = style.GetThickness();
}

// The colours are not set here; StoreShownStyle adds them after this call.
void ZANCoreOptionsViewOutlineEditControl::KeepStyle(MJVEBorderStyle& style) const
{
    style.SetStyle(static_cast<MJVEBorderStyle::Style>(m_style));
    style.SetThickness(m_thickness);
}

// Works like the handle version on flags that start as true. No border and inverse need no colour,
// the solid and the plain dashed or dotted lines use the first one, and each other style leaves
// both enabled.
void ZANCoreOptionsViewOutlineEditControl::GetUsedColours(int drawStyle, bool& colour1,
                                                          bool& colour2) const
{
    switch (drawStyle)
    {
    case MJVEBorderStyle::NoBorder:
    case MJVEBorderStyle::Inverse:
        colour1 = colour2 = false;
        break;
    case MJVEBorderStyle::Solid:
    case MJVEBorderStyle::Dash:
    case MJVEBorderStyle::Dot:
    case MJVEBorderStyle::DashDot:
    case MJVEBorderStyle::DashDotDot:
        colour2 = false;
        break;
    default:
        break;
    }
}

/*
 * Lets the user edit the cube's settings through a working copy of the record, m_working.
 * UpdateFromEffect copies the effect's record into it and fills the controls; UpdateProperties
 * goes the other way, from the controls to the copy; ApplyProperties hands a fresh copy to the
 * effect. The picture, same-as and rotation controls are shared by the six faces and show the one
 * whose tab is selected, so both directions ask GetSelectedFace first. While controls are being
 * filled, m_updating is raised.
 */
#include "basic-effects/morph/MorphCubeEffectControl.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "controls/MJAngleControl2.h"
#include "controls/MJBitmapRadioButton.h"
#include "controls/MJCustomSliderCtrl.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/vector/ZANObjectPreviewWnd.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJComboBox.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJTabCtrl.h"
#include "platform/controls/MJTabCtrlMessages.h"
#include "platform/draw/MJBitmap.h"
#include "platform/gui/MJDataExchange.h"
#include "platform/gui/MJDialog.h"
#include "platform/gui/MJScrollInfo.h"

#include <utility>

namespace
{
using Panel = MorphCubeEffectControl;
using P = MorphCubeEffectProperties;
// Shared by the labels, which are not looked up by id.
constexpr unsigned LabelId = 0xFFFF;
// In the order of the Face values, since a tab's position, an index here and a face number are
// used as the same thing.
constexpr const char* ms_face_names[] = {"Top", "Bottom", "Left", "Right", "Front", "Back"};

// Where the made controls stand, in dialog units.
struct Place
{
    unsigned id;
    int x, y, cx, cy;
};
// These controls are not in the dialog template; OnInitPanel makes them at these places, so a
// change of the template's layout has to be matched here.
constexpr Place ms_preview_place = {Panel::ms_preview_id, 8, 20, 120, 90};
constexpr Place ms_angle_places[] = {{Panel::ms_angle_x_id, 184, 9, 75, 35},
                                     {Panel::ms_angle_z_id, 183, 57, 75, 35},
                                     {Panel::ms_direction_id, 184, 105, 75, 35}};
constexpr Place ms_scale_place = {Panel::ms_scale_id, 0, 152, 120, 15};
constexpr int ms_rotation_x = 143, ms_rotation_y[] = {20, 38, 56, 74};

// The initialiser of the static runs once, with the first panel; for later panels the call does
// nothing, so the template is not added twice.
void RegisterResources()
{
    static const bool registered = []
    {
        MJRegisterControlClasses();
        MJDialogResource page{Panel::ms_template_id,
                              "Cube",
                              MJWS::Child | MJWS::Visible | MJDS::SetFont,
                              0,
                              0,
                              260,
                              170,
                              "MS Sans Serif",
                              8};
        page.controls = {
            {"TabControl", "Tab1", Panel::ms_tab_id, MJWS::Visible | MJWS::TabStop, 1, 1, 173, 139},
            {"Button", "&Change...", Panel::ms_change_id,
             MJWS::Visible | MJWS::TabStop | MJBS::PushButton, 8, 111, 50, 14},
            {"ComboBox", "", Panel::ms_same_as_id,
             MJWS::Visible | MJWS::TabStop | MJWS::VScroll | MJCBS::DropDownList, 65, 116, 93, 80},
            {"Static", "Axis Angle &X", LabelId, MJWS::Visible, 184, 0, 48, 8},
            {"Static", "Axis Angle &Z", LabelId, MJWS::Visible, 183, 48, 48, 8},
            {"Static", "&Direction", LabelId, MJWS::Visible, 184, 96, 48, 8},
            {"Static", "&Scale", LabelId, MJWS::Visible, 0, 143, 19, 8},
        };
        MJAddDialogResource(ZANGetBasicEffectsModule(), page);
        return true;
    }();
    (void)registered;
}

// A 16 by 15 arrow on the button face, pointing up (0), down (1), left (2)
// or right (3).
MJBitmap Arrow(int direction)
{
    // Draws a filled triangle in six rows of 1, 3, 5, 7, 9 and 11 pixels. For the up arrow the tip
    // is at (8, 2) and the widest row at y = 7 runs from x = 3 to 13. The others mirror it or swap
    // the axes, shifted by one pixel to stay centred in a bitmap wider than it is high.
    MJBitmap bitmap(16, 15);
    bitmap.Fill(MJRGB(192, 192, 192));
    for (int i = 0; i < 6; ++i)
        for (int j = -i; j <= i; ++j)
        {
            const int along = 2 + i, across = 8 + j;
            switch (direction)
            {
            case 0:
                bitmap.SetPixel(across, along, 0);
                break;
            case 1:
                bitmap.SetPixel(across, 14 - along, 0);
                break;
            case 2:
                bitmap.SetPixel(along + 1, across - 1, 0);
                break;
            default:
                bitmap.SetPixel(15 - along - 1, across - 1, 0);
                break;
            }
        }
    return bitmap;
}

// Turns dialog units into the pixels of this dialog, so the made controls line up with those from
// the template.
MJDrawRect Mapped(MJDialogWnd& dialog, const Place& place)
{
    MJDrawRect rect(place.x, place.y, place.x + place.cx, place.y + place.cy);
    dialog.MapDialogRect(rect);
    return rect;
}
} // namespace

MorphCubeEffectControl::MorphCubeEffectControl() : ZANEffectPanelOf(ms_template_id)
{
    RegisterResources();
}

// Done here, while the members and this class's overrides still exist for anything the closing
// window calls.
MorphCubeEffectControl::~MorphCubeEffectControl()
{
    DestroyPanel();
}

// Null when the control is missing or of another class, so callers test the result.
MJTabCtrl* MorphCubeEffectControl::GetTabs() const
{
    return dynamic_cast<MJTabCtrl*>(GetControl(ms_tab_id));
}

MJComboBox* MorphCubeEffectControl::GetSameAsCombo() const
{
    return dynamic_cast<MJComboBox*>(GetControl(ms_same_as_id));
}

// Null for an id that is not one of the three dials, and for a dial that OnInitPanel has not made
// yet.
MJAngleControl2* MorphCubeEffectControl::GetAngleControl(unsigned id) const
{
    for (std::size_t i = 0; i < std::size(ms_angle_places); ++i)
        if (ms_angle_places[i].id == id)
            return m_angles[i].get();
    return nullptr;
}

// Falls back to the top face when there is no tab control or no selected tab, so the result can
// index m_faces without a further check.
int MorphCubeEffectControl::GetSelectedFace() const
{
    MJTabCtrl* tabs = GetTabs();
    const int face = tabs != nullptr ? tabs->GetCurSel() : 0;
    return face >= 0 && face < P::ms_faces ? face : 0;
}

// Refreshes the controls itself and does not wait for a notification from the tab control.
void MorphCubeEffectControl::SelectFace(int face)
{
    if (MJTabCtrl* tabs = GetTabs())
        tabs->SendMessage(MJTCM::SetCurSel, static_cast<std::uintptr_t>(face));
    UpdateFaceControls();
}

// Makes the remaining controls and fills them last, because UpdateFromEffect writes to the tabs'
// face, the dials and the slider, which must exist by then.
void MorphCubeEffectControl::OnInitPanel()
{
    MJDialogWnd& dialog = *GetDialog();
    if (MJTabCtrl* tabs = GetTabs())
    {
        for (int f = 0; f < P::ms_faces; ++f)
        {
            MJTCItem item;
            item.mask = MJTCIF::Text;
            item.text = ms_face_names[f];
            tabs->SendMessage(MJTCM::InsertItem, static_cast<std::uintptr_t>(f),
                              reinterpret_cast<std::intptr_t>(&item));
        }
        tabs->SendMessage(MJTCM::SetCurSel, 0);
    }
    m_preview = std::make_unique<ZANObjectPreviewWnd>();
    m_preview->Create(&dialog, Mapped(dialog, ms_preview_place), ms_preview_id);
    for (int i = 0; i < 4; ++i)
    {
        const Place place = {ms_rotation_ids[i], ms_rotation_x, ms_rotation_y[i], 15, 14};
        m_rotations[i] = std::make_unique<MJBitmapRadioButton>();
        std::uint32_t style = MJWS::Child | MJWS::Visible;
        // Only the first button opens a group, so the four act as one choice; the exchange calls
        // name the group by this first id.
        if (i == 0)
            style |= MJWS::Group | MJWS::TabStop;
        m_rotations[i]->Create(style, Mapped(dialog, place), &dialog, ms_rotation_ids[i]);
        m_rotations[i]->SetBitmap(Arrow(i));
    }
    for (std::size_t i = 0; i < std::size(ms_angle_places); ++i)
    {
        m_angles[i] = std::make_unique<MJAngleControl2>(69, 0);
        m_angles[i]->Create(Mapped(dialog, ms_angle_places[i]), &dialog, ms_angle_places[i].id);
    }
    m_scale = std::make_unique<MJCustomSliderCtrl>(6, 6);
    m_scale->Create(Mapped(dialog, ms_scale_place), &dialog, ms_scale_id);
    // Set before UpdateFromEffect gives the slider its position, so that the position is judged
    // against the right range.
    m_scale->SetRange(1, 200, false);
    UpdateFromEffect();
}

// Replaces the working copy, dropping any edits not yet applied. Without a window it stops after
// that.
void MorphCubeEffectControl::UpdateFromEffect()
{
    if (m_effect)
        m_working = m_effect->GetProperties();
    if (!HasWindow())
        return;
    // The old value is put back at the end, not simply false: UpdateFaceControls does the same
    // inside this call and must not lower the flag early.
    const bool updating = m_updating;
    m_updating = true;
    UpdateFaceControls();
    const int angles[] = {m_working.m_axisAngleX, m_working.m_axisAngleZ, m_working.m_direction};
    for (std::size_t i = 0; i < std::size(m_angles); ++i)
        if (m_angles[i])
            m_angles[i]->SetAngle(MJAngleControl2::ReduceAngle(angles[i]), true);
    if (m_scale)
        m_scale->SetPos(m_working.m_scale, true);
    m_updating = updating;
}

void MorphCubeEffectControl::UpdateFaceControls()
{
    if (!HasWindow())
        return;
    const bool updating = m_updating;
    m_updating = true;
    const int f = GetSelectedFace();
    if (m_preview)
    {
        MJAutoInterface2<ZANObject> effectObject;
        if (m_effect)
            if (MJAutoInterface2<ZANObjectInstance> instance = m_effect->GetObjectInstance())
                effectObject = instance->GetObjectA();
        // Shows what the face displays on the cube, so a borrowed picture appears here as well;
        // the object is null for an empty face.
        m_preview->SetObject(m_working.GetFaceObject(f, effectObject));
    }
    if (MJComboBox* combo = GetSameAsCombo())
    {
        // Rebuilt each time, since the entries depend on the selected face and on which other
        // faces have their own picture.
        combo->SendMessage(MJCB::ResetContent);
        int selected = -1;
        for (int i = 0; i < P::ms_faces; ++i)
        {
            // Offering only faces with their own picture keeps a same-as from pointing at another
            // same-as. With the default settings, the Bottom tab lists just "Same as Top".
            if (i == f ||
                m_working.m_faces[static_cast<size_t>(i)].m_sameAs != MorphCubeFace::ms_own_picture)
                continue;
            const int index = combo->AddString(std::string("Same as ") + ms_face_names[i]);
            // The face number is kept with the entry because skipped faces make positions differ:
            // if only Top and Front have their own pictures, "Same as Front" is at position 1 but
            // stands for face 4.
            combo->SendMessage(MJCB::SetItemData, static_cast<std::uintptr_t>(index), i);
            if (m_working.m_faces[static_cast<size_t>(f)].m_sameAs == i && selected < 0)
                selected = index;
        }
        combo->SetCurSel(selected);
        // The top face keeps its own picture, so it is offered no choice.
        combo->ShowWindow(f == P::Top ? MJShow::Hide : MJShow::ShowNA);
    }
    int rotation = m_working.m_faces[static_cast<size_t>(f)].m_pictureRotation;
    // With -1 no arrow is checked, and UpdateProperties then leaves the stored value as it is.
    if (rotation < 0 || rotation > 3)
        rotation = -1;
    {
        MJDataExchange exchange(*GetWnd(), false);
        exchange.Radio(ms_rotation_ids[0], rotation);
    }
    m_updating = updating;
}

// Reads the controls into the working copy. The face settings go to the selected face alone, the
// angles and the scale to the whole cube.
void MorphCubeEffectControl::UpdateProperties()
{
    if (!HasWindow())
        return;
    const int f = GetSelectedFace();
    MorphCubeFace& face = m_working.m_faces[static_cast<size_t>(f)];
    MJComboBox* combo = GetSameAsCombo();
    const int selected = combo != nullptr ? combo->GetCurSel() : -1;
    if (selected >= 0)
    {
        const int v = static_cast<int>(
            combo->SendMessage(MJCB::GetItemData, static_cast<std::uintptr_t>(selected)));
        // If Left is the same as Bottom and Bottom now becomes the same as Top, Left is moved to
        // Top too; otherwise it would point at a face without a picture of its own. The loop
        // starts at 1 because the top face borrows from none.
        face.m_sameAs = v;
        // Faces that shared this face's picture follow it to its new source.
        for (int i = 1; i < P::ms_faces; ++i)
            if (i != f && m_working.m_faces[static_cast<size_t>(i)].m_sameAs == f)
                m_working.m_faces[static_cast<size_t>(i)].m_sameAs = v;
    }
    else
        face.m_sameAs = MorphCubeFace::ms_own_picture;
    int rotation = -1;
    {
        MJDataExchange exchange(*GetWnd(), true);
        exchange.Radio(ms_rotation_ids[0], rotation);
    }
    // Still -1 when no arrow is checked: the old rotation is then kept.
    if (rotation >= 0)
        face.m_pictureRotation = rotation;
    if (m_angles[0])
        m_working.m_axisAngleX = m_angles[0]->GetAngle();
    if (m_angles[1])
        m_working.m_axisAngleZ = m_angles[1]->GetAngle();
    if (m_angles[2])
        m_working.m_direction = m_angles[2]->GetAngle();
    if (m_scale)
        m_working.m_scale = m_scale->GetPos();
}

// The copy is brought up to date first, so the owner is told about a change that m_working already
// holds.
void MorphCubeEffectControl::Change()
{
    UpdateProperties();
    NotifyOwner();
}

bool MorphCubeEffectControl::OnOwnCommand(unsigned id, unsigned code)
{
    if (id == ms_change_id && code == MJBN::Clicked)
    {
        OnChangeObject();
        return true;
    }
    // The range test counts on the four rotation ids being consecutive, in the order of the
    // arrows.
    if ((id == ms_same_as_id && code == MJCBN::SelChange) ||
        (code == MJBN::Clicked && id >= ms_rotation_ids[0] && id <= ms_rotation_ids[3]))
    {
        Change();
        return true;
    }
    return false;
}

bool MorphCubeEffectControl::OnOwnNotify(unsigned id, int code)
{
    if (id == ms_tab_id && code == MJTCN::SelChange)
    {
        // Nothing is read from the controls here: the selection has already moved, so
        // UpdateProperties would store the old face's choices under the new one. Earlier choices
        // went into m_working when they were made.
        UpdateFaceControls();
        return true;
    }
    return false;
}

// Lets the user pick another definition, the effect's own object or nothing for the selected face.
// Without an application, an effect or a chooser it does nothing.
void MorphCubeEffectControl::OnChangeObject()
{
    ZANEditorApp* app = ZANGetEditorApp();
    if (app == nullptr || !m_effect)
        return;
    MJAutoInterface2<ZANComponentManager> manager = app->GetComponentManager();
    MJAutoInterface2<IZANObjectChooser> chooser =
        manager ? manager->CreateObjectChooser() : MJAutoInterface2<IZANObjectChooser>();
    if (!chooser)
        return;
    MJAutoInterface2<ZANObject> effectObject;
    if (MJAutoInterface2<ZANObjectInstance> instance = m_effect->GetObjectInstance())
        effectObject = instance->GetObjectA();
    ZANObjectChooserInfo info;
    info.m_flags = 7;
    // A definition in no project (a test's own) offers no others.
    const auto* base = dynamic_cast<const ZANObjectBase*>(effectObject.Get());
    info.m_file = base != nullptr ? base->GetFilePointer() : nullptr;
    info.m_defaultObject = effectObject;
    info.m_effect = MJAutoInterface2<ZANEffect>(m_effect);
    info.m_excludedObject = effectObject;
    info.m_name = "Object";
    info.m_description = "Object that the Cube effect is on";
    chooser->SetChooserInfo(info);

    const int f = GetSelectedFace();
    // The chooser opens on what the face shows now, which for a borrowed picture is the source
    // face's setting. For an empty face the result is left as it was constructed.
    const MorphCubeFace& source =
        m_working.m_faces[static_cast<size_t>(m_working.GetSourceFace(f))];
    ZANObjectChooserResult result;
    if (source.m_usesEffectObject)
        result.m_choice = ZANObjectChooserResult::ChoiceDefault;
    else if (source.m_object)
    {
        result.m_choice = ZANObjectChooserResult::ChoiceObject;
        result.m_object = source.m_object;
    }
    // On cancel nothing has been changed yet, so there is nothing to undo.
    if (!chooser->ChooseObject(result))
        return;

    // Writes to the selected face, not to the source: a new picture for a Left that was the same
    // as Top leaves Top alone. Faces that borrow from the selected one show its new picture.
    MorphCubeFace& face = m_working.m_faces[static_cast<size_t>(f)];
    if (result.m_choice == ZANObjectChooserResult::ChoiceObject)
    {
        face.m_usesEffectObject = false;
        face.m_object = result.m_object;
    }
    else
    {
        // Any choice but an object clears the held one, so the face no longer counts as using it.
        // Without the default choice the flag is false as well, and the face is empty.
        face.m_usesEffectObject = result.m_choice == ZANObjectChooserResult::ChoiceDefault;
        face.m_object.Free();
    }
    // The face now has a picture of its own.
    if (MJComboBox* combo = GetSameAsCombo())
        combo->SetCurSel(-1);
    // Set directly, as Change reads the controls but does not refresh the face's preview.
    if (m_preview)
        m_preview->SetObject(face.m_usesEffectObject ? effectObject : face.m_object);
    // Has to follow the clearing of the combo: UpdateProperties takes an empty selection as a
    // picture of its own, while one left standing would turn the face back to the borrowed
    // picture.
    Change();
}

void MorphCubeEffectControl::ApplyProperties(MorphCubeEffect& effect, MJEditor::MJCommand* command)
{
    // The dials and the slider report through the shared routing: what
    // they show is read here, the rest is in the record already.
    UpdateProperties();
    // The effect is given a new record, so m_working stays with the panel for further edits.
    MJAutoPtr2<P> properties(new P(m_working));
    effect.SetProperties(properties, command);
}

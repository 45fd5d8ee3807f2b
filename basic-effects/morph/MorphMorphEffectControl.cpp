/*
 * Runs the settings panel of the morph: two linked mesh editors, zoom buttons, the choice of an
 * end object, and the return and hold settings. The panel works on its own copy of the mesh, which
 * both editors change in place, one layer each. UpdateFromEffect copies the effect's values into
 * the panel, a user's change calls NotifyOwner, and ApplyProperties writes the panel's values to
 * an effect. The editors only point to the mesh and to each other, so the mesh has to outlive
 * their use of it.
 */
#include "basic-effects/morph/MorphMorphEffectControl.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/morph/MorphMeshCtrl.h"
#include "controls/MJBitmapButton.h"
#include "controls/MJTimeEditBox.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/vector/IZANViews.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJEditMessages.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDrawResources.h"
#include "platform/gui/MJDataExchange.h"
#include "platform/gui/MJDialog.h"

namespace
{
using Panel = MorphMorphEffectControl;
constexpr unsigned LabelId = 0xFFFF;
// Where the hold-time box stands, in dialog units.
constexpr int ms_hold_x = 42, ms_hold_y = 150, ms_hold_cx = 50, ms_hold_cy = 12;

// A 16 by 15 magnifier on the button face, with a plus or a minus.
MJBitmap Magnifier(bool plus)
{
    MJBitmap bitmap(16, 15);
    bitmap.Fill(MJRGB(192, 192, 192));
    const MJColour ink = 0;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 16; ++x)
        {
            const int dx = x - 6, dy = y - 6;
            const int d = dx * dx + dy * dy;
            // Keeps the pixels whose squared distance from (6, 6) is 16 to 30, a ring between
            // about 4 and 5.5 pixels out. (10, 6) gives 16 and is drawn; (12, 6) gives 36 and is
            // not.
            if (d >= 16 && d <= 30)
                bitmap.SetPixel(x, y, ink);
        }
    for (int i = 0; i < 4; ++i)
    {
        // The handle is two pixels wide and starts just outside the ring, since (10, 10) has a
        // squared distance of 32. It ends at (14, 13), inside the 16 by 15 picture.
        bitmap.SetPixel(10 + i, 10 + i, ink);
        bitmap.SetPixel(11 + i, 10 + i, ink);
    }
    for (int i = 4; i <= 8; ++i)
    {
        bitmap.SetPixel(i, 6, ink);
        if (plus)
            bitmap.SetPixel(6, i, ink);
    }
    return bitmap;
}

void RegisterResources()
{
    // The static's initialiser runs on the first call only, so opening further panels does not
    // register the classes, bitmaps and template again.
    static const bool registered = []
    {
        MJRegisterControlClasses();
        MJBitmapButton::RegisterControlClass();
        const MJOSModule& module = ZANGetBasicEffectsModule();
        MJAddBitmapResource(module, Panel::ms_zoom_in_bitmap_id, Magnifier(true));
        MJAddBitmapResource(module, Panel::ms_zoom_out_bitmap_id, Magnifier(false));
        MJDialogResource page{Panel::ms_template_id,
                              "Morph",
                              MJWS::Child | MJWS::Visible | MJDS::SetFont,
                              0,
                              0,
                              260,
                              170,
                              "MS Sans Serif",
                              8};
        constexpr std::uint32_t Push = MJWS::Visible | MJWS::TabStop | MJBS::PushButton;
        // The two mesh placeholders have style 0 and so are not visible; they only mark the
        // rectangles where OnInitPanel puts the editors. The hold-time box is missing from the
        // list because it is created in code as well.
        page.controls = {
            {"Static", "Start object mesh", Panel::ms_start_placeholder_id, 0, 0, 0, 127, 112},
            {"Static", "End object mesh", Panel::ms_end_placeholder_id, 0, 132, 0, 127, 112},
            {MJBitmapButton::ClassName, "+", Panel::ms_zoom_in_id, Push, 0, 116, 16, 14},
            {MJBitmapButton::ClassName, "-", Panel::ms_zoom_out_id, Push, 18, 116, 16, 14},
            {"Button", "Set Object...", Panel::ms_set_object_id, Push, 132, 116, 60, 14},
            {"Button", "&Return to start", Panel::ms_return_id,
             MJWS::Visible | MJWS::TabStop | MJBS::AutoCheckBox, 0, 136, 80, 10},
            {"Static", "Hold Time", Panel::ms_hold_label_id, MJWS::Visible, 0, 152, 40, 8},
        };
        MJAddDialogResource(module, page);
        return true;
    }();
    (void)registered;
}
} // namespace

MorphMorphEffectControl::MorphMorphEffectControl() : ZANEffectPanelOf(ms_template_id)
{
    RegisterResources();
}

MorphMorphEffectControl::~MorphMorphEffectControl()
{
    // The window goes first and the editors after it, all while m_mesh still exists, because the
    // editors hold plain pointers to it.
    DestroyPanel();
    m_startMesh.reset();
    m_endMesh.reset();
}

// Creates the controls the template cannot hold. The editors get no mesh in the loop: each needs
// the other as its partner, so both must exist before UpdateFromEffect links them.
void MorphMorphEffectControl::OnInitPanel()
{
    MJDialogWnd& dialog = *GetDialog();
    const unsigned placeholders[] = {ms_start_placeholder_id, ms_end_placeholder_id};
    const unsigned ids[] = {ms_start_mesh_id, ms_end_mesh_id};
    std::unique_ptr<MorphMeshCtrl>* editors[] = {&m_startMesh, &m_endMesh};
    for (int i = 0; i < 2; ++i)
    {
        MJWnd* placeholder = GetControl(placeholders[i]);
        // Without its placeholder an editor is still created, with an empty rectangle, so later
        // code finds both.
        const MJDrawRect rect = placeholder != nullptr
                                    ? dialog.ScreenToClient(placeholder->GetWindowRect())
                                    : MJDrawRect();
        *editors[i] = std::make_unique<MorphMeshCtrl>();
        (*editors[i])->Create(MJWS::Child | MJWS::Visible | MJWS::Border, rect, &dialog, ids[i]);
    }
    for (const auto& [id, bitmap] : {std::pair{ms_zoom_in_id, ms_zoom_in_bitmap_id},
                                     std::pair{ms_zoom_out_id, ms_zoom_out_bitmap_id}})
        if (auto* button = dynamic_cast<MJBitmapButton*>(GetControl(id)))
            button->SetBitmapFromResource(ZANGetBasicEffectsModule(), bitmap);
    MJDrawRect hold(ms_hold_x, ms_hold_y, ms_hold_x + ms_hold_cx, ms_hold_y + ms_hold_cy);
    // The box's place is given in dialog units like the template's, and has to become pixels
    // before Create.
    dialog.MapDialogRect(hold);
    m_holdTime = std::make_unique<MJTimeEditBox>();
    m_holdTime->Create(MJWS::Visible | MJWS::TabStop | MJWS::Border | MJES::AutoHScroll, hold,
                       &dialog, ms_hold_time_id);
    m_holdTime->SetTimeMode(51, 100, 2);
    // The same 0 to 10000 milliseconds that the properties accept when read from a file. Change
    // both together, or a hold time set here could be replaced on loading.
    m_holdTime->CreateSpinButton(0, 10000);
    m_holdTime->SetKillFocusOnSpinEnd(true);
    UpdateFromEffect();
}

MJAutoInterface2<ZANObject> MorphMorphEffectControl::GetEffectObject() const
{
    if (m_effect)
        if (MJAutoInterface2<ZANObjectInstance> instance = m_effect->GetObjectInstance())
            return instance->GetObjectA();
    return {};
}

// The same fallback as in BuildTriangles, so the end editor shows the picture the morph will
// really end on.
MJAutoInterface2<ZANObject> MorphMorphEffectControl::GetEndPicture() const
{
    return m_endObject ? m_endObject : GetEffectObject();
}

void MorphMorphEffectControl::UpdateFromEffect()
{
    if (!m_effect)
        return;
    // The editors let go of the old mesh before it goes.
    std::unique_ptr<MorphEditGridTriangulation> old = std::move(m_mesh);
    // A copy, so that dragging in the editors leaves the effect alone until ApplyProperties.
    m_mesh = std::make_unique<MorphEditGridTriangulation>(m_effect->GetProperties().GetMesh());
    m_endObject = m_effect->GetProperties().m_endObject;
    m_returnToStart = m_effect->GetProperties().m_returnToStart ? 1 : 0;
    if (!HasWindow())
        return;
    // The earlier value is put back at the end, not simply false, so a call made during another
    // update does not end that update's mark too.
    const bool updating = m_updating;
    m_updating = true;
    if (m_startMesh && m_endMesh)
    {
        m_startMesh->SetMesh(m_mesh.get(), 0, GetEffectObject(), m_endMesh.get());
        m_endMesh->SetMesh(m_mesh.get(), 1, GetEndPicture(), m_startMesh.get());
    }
    // Only now, with both editors pointing to the new mesh, may the old one be destroyed.
    old.reset();
    if (m_holdTime)
        m_holdTime->SetMilliseconds(m_effect->GetProperties().m_holdTime, true);
    {
        // False sends the member to the check box; the exchanges made with true read the box into
        // the member.
        MJDataExchange exchange(*GetWnd(), false);
        exchange.Check(ms_return_id, m_returnToStart);
    }
    UpdateControls();
    m_updating = updating;
}

void MorphMorphEffectControl::UpdateControls()
{
    if (!HasWindow())
        return;
    {
        // The box is read again because the hold controls depend on its present state, which the
        // user may just have changed.
        MJDataExchange exchange(*GetWnd(), true);
        exchange.Check(ms_return_id, m_returnToStart);
    }
    MJWnd& dialog = *GetWnd();
    // The start editor's zoom speaks for both, since the buttons zoom the two together. At 1 the
    // minus button is disabled, at 4 the plus button.
    const int zoom = m_startMesh ? m_startMesh->GetZoom() : 1;
    EnableControls(dialog, {ms_zoom_in_id}, zoom < MorphMeshCtrl::ms_most_zoom);
    EnableControls(dialog, {ms_zoom_out_id}, zoom > 1);
    EnableControls(dialog, {ms_hold_label_id, ms_hold_time_id}, m_returnToStart != 0);
}

bool MorphMorphEffectControl::OnOwnCommand(unsigned id, unsigned code)
{
    switch (id)
    {
    case ms_start_mesh_id:
    case ms_end_mesh_id:
        // The editors have already changed m_mesh in place, so the owner only needs to be told.
        NotifyOwner();
        return true;
    case ms_zoom_in_id:
    case ms_zoom_out_id:
        if (code == MJBN::Clicked && m_startMesh)
        {
            // True makes the partner zoom as well. Zooming changes only the view, so the owner is
            // not notified.
            if (id == ms_zoom_in_id)
                m_startMesh->ZoomIn(true);
            else
                m_startMesh->ZoomOut(true);
            UpdateControls();
        }
        return true;
    case ms_set_object_id:
        if (code == MJBN::Clicked)
            SetObject();
        return true;
    case ms_return_id:
        if (code == MJBN::Clicked)
        {
            // The owner can be told before UpdateControls refreshes m_returnToStart, because
            // ApplyProperties reads the check box itself.
            NotifyOwner();
            UpdateControls();
        }
        return true;
    default:
        return false;
    }
}

void MorphMorphEffectControl::SetObject()
{
    ZANEditorApp* app = ZANGetEditorApp();
    if (app == nullptr || !m_effect)
        return;
    MJAutoInterface2<ZANComponentManager> manager = app->GetComponentManager();
    MJAutoInterface2<IZANObjectChooser> chooser =
        manager ? manager->CreateObjectChooser() : MJAutoInterface2<IZANObjectChooser>();
    if (!chooser)
        return;
    MJAutoInterface2<ZANObject> effectObject = GetEffectObject();
    ZANObjectChooserInfo info;
    info.m_flags = 3;
    // A definition in no project (a test's own) offers no others.
    const auto* base = dynamic_cast<const ZANObjectBase*>(effectObject.Get());
    info.m_file = base != nullptr ? base->GetFilePointer() : nullptr;
    info.m_effect = MJAutoInterface2<ZANEffect>(m_effect);
    // The effect's own object is handed over as the excluded one; ending on it is expressed by an
    // empty m_endObject.
    info.m_excludedObject = effectObject;
    info.m_name = "Object";
    info.m_description = "Object that the Morph effect is on";
    chooser->SetChooserInfo(info);

    ZANObjectChooserResult result;
    // The present end object is passed in as the current choice. With none, the result keeps its
    // default choice.
    if (m_endObject)
    {
        result.m_choice = ZANObjectChooserResult::ChoiceObject;
        result.m_object = m_endObject;
    }
    // Leaving the chooser without a choice changes nothing and notifies no one.
    if (!chooser->ChooseObject(result))
        return;
    if (result.m_choice == ZANObjectChooserResult::ChoiceObject)
        m_endObject = result.m_object;
    else
        m_endObject.Free();
    // The editor gets the picture and not m_endObject itself, which may just have become empty.
    if (m_endMesh)
        m_endMesh->SetObject(GetEndPicture());
    NotifyOwner();
}

void MorphMorphEffectControl::ApplyProperties(MorphMorphEffect& effect,
                                              MJEditor::MJCommand* command)
{
    if (HasWindow())
    {
        MJDataExchange exchange(*GetWnd(), true);
        exchange.Check(ms_return_id, m_returnToStart);
    }
    // Starts from the effect's present properties, so the hold time survives when there is no box
    // to read it from.
    MJAutoPtr2<MorphMorphEffectProperties> properties(
        new MorphMorphEffectProperties(effect.GetProperties()));
    if (m_mesh)
        properties->SetMesh(*m_mesh);
    properties->m_endObject = m_endObject;
    properties->m_returnToStart = m_returnToStart != 0;
    if (m_holdTime && m_holdTime->IsWindow())
        properties->m_holdTime = m_holdTime->GetMilliseconds();
    effect.SetProperties(properties, command);
}

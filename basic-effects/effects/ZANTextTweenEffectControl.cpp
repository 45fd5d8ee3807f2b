/*
 * Shows a text tween's settings on a dialog page and applies the user's changes. The page is put
 * together from the rows of two shared helpers, one for the tween settings and one for the block
 * band, with a single check box of its own between them. OnInitPanel readies both helpers before
 * UpdateFromEffect shows values in them; ApplyProperties reads them back into a copy of the
 * properties for the effect.
 */
#include "basic-effects/effects/ZANTextTweenEffectControl.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/effects/ZANTextTweenEffect.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/gui/MJDataExchange.h"
#include "platform/gui/MJDialog.h"

namespace
{
using Panel = ZANTextTweenEffectControl;
using P = ZANTextTweenEffectProperties;
// Where the block band starts (dialog units).
constexpr int BandX = 0, BandY = 135;

// Called by each constructor, but the static's initialiser does the work once, so the template is
// added a single time.
void RegisterResources()
{
    static const bool registered = []
    {
        ZANTweenSettingsControls::RegisterResources();
        MJRegisterControlClasses();
        MJDialogResource page{Panel::ms_template_id,
                              "Tween",
                              MJWS::Child | MJWS::Visible | MJDS::SetFont,
                              0,
                              0,
                              260,
                              170,
                              "MS Sans Serif",
                              8};
        // The rows start at the page's top left; the check box at 101 ends at 111, clear of the
        // band at 135.
        ZANTweenSettingsControls::AddTemplateRows(page.controls, 0, 0);
        page.controls.push_back({"Button", "Transform blocks", Panel::ms_transform_blocks_id,
                                 MJWS::Visible | MJWS::TabStop | MJBS::AutoCheckBox, 0, 101, 70,
                                 10});
        ZANTextBlockBand::AddTemplateRows(page.controls, BandX, BandY);
        MJAddDialogResource(ZANGetBasicEffectsModule(), page);
        return true;
    }();
    (void)registered;
}
} // namespace

ZANTextTweenEffectControl::ZANTextTweenEffectControl() : ZANEffectPanelOf(ms_template_id)
{
    RegisterResources();
}

ZANTextTweenEffectControl::~ZANTextTweenEffectControl()
{
    // The panel goes while m_band still exists; members are destroyed after this body.
    DestroyPanel();
}

void ZANTextTweenEffectControl::OnInitPanel()
{
    m_band.Create(*GetDialog(), BandX, BandY);
    ZANTweenSettingsControls::Initialise(*this, *GetDialog());
    // Comes last, since it fills controls that the two calls above set up.
    UpdateFromEffect();
}

void ZANTextTweenEffectControl::UpdateFromEffect()
{
    if (!m_effect || !HasWindow())
        return;
    const P& properties = m_effect->GetProperties();
    // Kept and restored rather than cleared, so an update within another leaves the outer one's
    // flag set.
    const bool updating = m_updating;
    m_updating = true;
    // Bit 0 alone decides, as in AnimateBlock.
    int transform = properties.m_transformBlocks & 1;
    {
        MJDataExchange exchange(*GetWnd(), false);
        exchange.Check(ms_transform_blocks_id, transform);
    }
    m_band.Show(properties);
    ZANTweenSettingsControls::Show(*this, *GetDialog(), properties.m_settings);
    m_updating = updating;
}

void ZANTextTweenEffectControl::ApplyProperties(ZANTextTweenEffect& effect,
                                                MJEditor::MJCommand* command)
{
    // Working on a copy leaves the effect's properties untouched until SetProperties gets the
    // finished set with the command. Without a window the copy goes through unchanged.
    MJAutoPtr2<P> properties(new P(effect.GetProperties()));
    if (HasWindow())
    {
        int transform = properties->m_transformBlocks & 1;
        {
            MJDataExchange exchange(*GetWnd(), true);
            exchange.Check(ms_transform_blocks_id, transform);
        }
        // Stored as exactly 0 or 1, the range that the properties' Read accepts.
        properties->m_transformBlocks = transform != 0 ? 1 : 0;
        m_band.Read(*properties);
        ZANTweenSettingsControls::Read(*this, *GetDialog(), properties->m_settings);
    }
    effect.SetProperties(properties, command);
}

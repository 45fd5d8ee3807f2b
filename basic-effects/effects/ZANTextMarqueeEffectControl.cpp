/*
 * Shows a fixed message in place of settings, because the effect has none. The constructor
 * registers the dialog template that the panel is built from, and applying the panel hands the
 * effect a fresh, empty record through the given command.
 */
#include "basic-effects/effects/ZANTextMarqueeEffectControl.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/effects/ZANTextMarqueeEffect.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/gui/MJDialog.h"

namespace
{
using Panel = ZANTextMarqueeEffectControl;

void RegisterResources()
{
    // The initializer of a function-local static runs once, so further panels reuse the template
    // registered by the first.
    static const bool registered = []
    {
        MJRegisterControlClasses();
        MJDialogResource page{Panel::ms_template_id,
                              "Marquee",
                              MJWS::Child | MJWS::Visible | MJDS::SetFont,
                              0,
                              0,
                              260,
                              170,
                              "MS Sans Serif",
                              8};
        page.controls = {
            {"Static", "The Marquee effect has no properties to set", Panel::ms_message_id,
             MJWS::Visible, 0, 0, 200, 8},
        };
        MJAddDialogResource(ZANGetBasicEffectsModule(), page);
        return true;
    }();
    (void)registered;
}
} // namespace

ZANTextMarqueeEffectControl::ZANTextMarqueeEffectControl() : ZANEffectPanelOf(ms_template_id)
{
    RegisterResources();
}

ZANTextMarqueeEffectControl::~ZANTextMarqueeEffectControl()
{
    // Called here, while the object is still of this class, rather than left to the base
    // destructor.
    DestroyPanel();
}

void ZANTextMarqueeEffectControl::OnInitPanel()
{
    UpdateFromEffect();
}

void ZANTextMarqueeEffectControl::UpdateFromEffect() {}

void ZANTextMarqueeEffectControl::ApplyProperties(ZANTextMarqueeEffect& effect,
                                                  MJEditor::MJCommand* command)
{
    // Nothing is copied from the effect's current record, since the class has no fields to carry
    // over.
    MJAutoPtr2<ZANTextMarqueeEffectProperties> properties(new ZANTextMarqueeEffectProperties);
    effect.SetProperties(properties, command);
}

#pragma once
// The property page of an effect, made by the effect's own type
// (ZANEffect::CreateEditControl) and shown by the effect properties dialog in
// place of its lists. The page tells its owner when the user changed a value.

#include "MJUTIL/MJAutoInterface2.h"
#include "platform/draw/MJDrawTypes.h"

class MJWnd;
class ZANEffect;
class ZANEffectEditControl;

namespace MJEditor
{
class MJCommand;
} // namespace MJEditor

// The host of an effect's property page.
class ZANEffectEditControlOwner
{
public:
    virtual ~ZANEffectEditControlOwner() = default;

    // A value has changed.
    virtual void EffectChanged(ZANEffectEditControl* control) = 0;
    // A value is being changed continuously (a drag, typing); called again
    // and again while it lasts.
    virtual void EffectChanging(ZANEffectEditControl* control) = 0;
};

class ZANEffectEditControl
{
public:
    virtual ~ZANEffectEditControl() = default;

    // Makes the page as a child window of parent filling rect and remembers
    // the owner.
    virtual bool Create(const MJDrawRect& rect, MJWnd* parent,
                        ZANEffectEditControlOwner* owner) = 0;
    virtual void Move(const MJDrawRect& rect) = 0;
    virtual MJWnd* GetWnd() = 0;
    // Shows the effect's values.
    virtual void UpdateFromEffect() = 0;
    // Writes the page's values into the effect as an undoable part of the
    // command.
    virtual void ApplyToEffect(MJEditor::MJCommand* command) = 0;
    // A new copy of the effect with the page's current values.
    virtual MJAutoInterface2<ZANEffect> CreatePreviewEffect() = 0;
};

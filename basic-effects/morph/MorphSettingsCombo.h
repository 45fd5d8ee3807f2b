#pragma once
// What the morph settings drop-downs share: the record their popup edits in
// place, the face picture of the plug-in's module, the parent told of the
// popup's changes under the combo's id, and a cancelled popup putting the
// record back as it found it. Their popups share the store-then-tell step
// and the look of their dialog templates.

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "controls/MJDialogCombo.h"
#include "controls/MJDialogComboPopup.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDrawResources.h"
#include "platform/gui/MJDialog.h"

#include <vector>

template <typename Settings, unsigned ImageId> class MorphSettingsCombo : public MJDialogCombo
{
public:
    using SettingsType = Settings;

    const Settings& GetSettings() const { return m_settings; }
    void SetSettings(const Settings& settings) { m_settings = settings; }
    // Tells the parent of a change from the popup (100 committed, 101
    // changing).
    void SendNotify(int code) { NotifyParent(code); }

protected:
    int OnCreate(MJCreateParams& params) override
    {
        const int result = MJDialogCombo::OnCreate(params);
        SetFaceImage(MJLoadBitmapResource(ZANGetBasicEffectsModule(), ImageId));
        return result;
    }
    void PopupOpening() override { m_opened = m_settings; }
    bool RestoreValue() override
    {
        if (m_settings == m_opened)
            return false;
        m_settings = m_opened;
        return true;
    }

    Settings m_settings;

private:
    Settings m_opened;
};

// The popup of a morph settings combo: it writes its controls into the
// combo's record (not owned) and tells the combo's parent after each store.
template <typename Combo> class MorphSettingsComboPopup : public MJDialogComboPopup
{
public:
    using Settings = typename Combo::SettingsType;

    MorphSettingsComboPopup(Combo* combo, Settings* settings, unsigned templateId)
        : MJDialogComboPopup(combo, ZANGetBasicEffectsModule(), templateId), m_settingsCombo(combo),
          m_settings(settings)
    {
    }

protected:
    // Every control into the record.
    virtual void Store() = 0;
    void StoreAndNotify(int code)
    {
        Store();
        if (m_settingsCombo != nullptr)
            m_settingsCombo->SendNotify(code);
    }
    std::intptr_t WindowProc(MJMessage& msg) override
    {
        // The popup offers no menu of its own.
        if (msg.message == MJMsg::ContextMenu)
            return 0;
        return MJDialogComboPopup::WindowProc(msg);
    }

    Combo* m_settingsCombo;
    // The combo's record, written in place.
    Settings* m_settings;
};

// Adds a combo's face picture and its popup's template (a bordered popup of
// the given size in dialog units, in the dialogs' font) to the plug-in's
// module.
void MorphAddComboResources(unsigned imageId, MJBitmap image, unsigned templateId, int width,
                            int height, std::vector<MJDialogControl> controls);

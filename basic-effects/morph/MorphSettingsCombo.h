#pragma once
// What the morph settings drop-downs share: the record their popup edits in
// place, the face picture of the plug-in's module, the parent told of the
// popup's changes under the combo's id, and a cancelled popup putting the
// record back as it found it.

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "controls/MJDialogCombo.h"
#include "platform/draw/MJDrawResources.h"

template <typename Settings, unsigned ImageId> class MorphSettingsCombo : public MJDialogCombo
{
public:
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

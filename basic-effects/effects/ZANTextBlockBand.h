#pragma once
// The band every block text effect's panel shows along its foot: the
// "Overlap" slider (from separate blocks to all together), the "Block
// Settings" field and the random seed. A panel places the rows in its
// template, makes the band once its dialog is there and lets it show and
// read the common part of its record.

#include "platform/gui/MJDialog.h"

#include <memory>
#include <vector>

class MJCustomSliderCtrl;
class MJIntegerEditBox;
class MJWnd;
class ZANTextBlockEffectProperties;
class ZANTextBlockSettingsCombo;

class ZANTextBlockBand
{
public:
    static constexpr unsigned ms_overlap_id = 3024;
    static constexpr unsigned ms_block_settings_id = 3090;
    static constexpr unsigned ms_seed_id = 3033;
    // The band's size in dialog units.
    static constexpr int ms_width = 253;
    static constexpr int ms_height = 33;

    ZANTextBlockBand();
    ZANTextBlockBand(const ZANTextBlockBand&) = delete;
    ZANTextBlockBand& operator=(const ZANTextBlockBand&) = delete;
    ~ZANTextBlockBand();

    // Appends the band's rows to a panel's template, its top-left corner at
    // x, y (dialog units); the block settings row is a placeholder the band
    // replaces when it is made.
    static void AddTemplateRows(std::vector<MJDialogControl>& controls, int x, int y);

    // Makes the slider and the block settings field in the dialog and gives
    // the seed box its spin; x, y as the rows were placed.
    void Create(MJDialogWnd& dialog, int x, int y);
    // Lets go of the controls the band made (the dialog is going).
    void Destroy();

    // Shows the overlap, block settings and seed.
    void Show(const ZANTextBlockEffectProperties& properties) const;
    // Reads the controls into properties; what a missing control would show
    // stays as it is.
    void Read(ZANTextBlockEffectProperties& properties) const;

    MJCustomSliderCtrl* GetOverlapSlider() const { return m_overlap.get(); }
    ZANTextBlockSettingsCombo* GetBlockSettingsCombo() const { return m_blockSettings.get(); }
    MJIntegerEditBox* GetSeedBox() const;

private:
    MJDialogWnd* m_dialog = nullptr;
    std::unique_ptr<MJCustomSliderCtrl> m_overlap;
    std::unique_ptr<ZANTextBlockSettingsCombo> m_blockSettings;
};

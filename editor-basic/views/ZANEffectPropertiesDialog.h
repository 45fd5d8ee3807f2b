#pragma once
// The modal dialog "Effect" in which the user chooses an effect for an object
// instance, picks a preset, edits the effect's properties in its type's page
// and watches a live preview. Choose mode shows categories, effects and a
// presets grid; edit mode shows the effect's own page and a presets combo.
// Every change it makes to the document is one undoable command ("Set
// effect", "Edit %s Effect"); callers only make it, run it and destroy it.

#include <memory>
#include <string>

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJAutoPtr.h"
#include "controls/MJGridControl.h"
#include "controls/preview/MJFlashPreviewWnd.h"
#include "editor-basic/views/ZANPreviewControls.h"
#include "editor-basic/views/ZANPreviewControlsTarget.h"
#include "editor-core/model/ZANEffectEditControl.h"
#include "editor-core/model/ZANMovieProperties.h"
#include "platform/draw/MJImageList.h"
#include "platform/gui/MJDialog.h"

class MJOSGUID;
class MJTempFile;
class ZANEffect;
class ZANEffectPresetStore;
class ZANEffectPreviewBuilder;
class ZANObject;
class ZANObjectInstance;

class ZANEffectPropertiesDialog : public MJDialogWnd,
                                  public ZANPreviewControlsTarget,
                                  public ZANEffectEditControlOwner
{
public:
    static constexpr unsigned TemplateId = 1003;
    static constexpr unsigned PresetsComboId = 1028;
    static constexpr unsigned EditId = 1010;
    static constexpr unsigned PreviewPlaceholderId = 1009;
    static constexpr unsigned EffectListId = 1007;
    static constexpr unsigned CategoryListId = 1006;
    static constexpr unsigned PresetsGridId = 1027;
    static constexpr unsigned CategoryLabelId = 1032;
    static constexpr unsigned EffectLabelId = 1033;
    static constexpr unsigned PresetsLabelId = 1034;
    static constexpr unsigned EndTweenId = 1035;
    static constexpr unsigned HelpId = 1000;
    // Not 1: that is the OK button's id, and a second child with it would
    // take the OK button's place in every look-up by id.
    static constexpr unsigned PreviewWindowId = 1100;

    static constexpr unsigned CollectTimerId = 7;
    static constexpr unsigned RebuildTimerId = 8;
    static constexpr unsigned CollectMilliseconds = 100;
    static constexpr unsigned RebuildMilliseconds = 1000;

    static constexpr const char* ms_choose_preset = "<Choose Preset>";
    static constexpr const char* ms_help_GUID = "5CD982E1-002F-405B-93F9-BDCFA86474DB";

    enum Mode : int
    {
        ChooseMode = 0,
        EditMode = 1
    };

    // Choose mode for the instance.
    explicit ZANEffectPropertiesDialog(MJAutoInterface2<ZANObjectInstance> instance,
                                       MJWnd* parent = nullptr);
    // Edit mode for an effect placed on an instance.
    explicit ZANEffectPropertiesDialog(MJAutoInterface2<ZANEffect> effect, MJWnd* parent = nullptr);
    ~ZANEffectPropertiesDialog() override;

    // The entry point of the timeline commands: runs the dialog modally for
    // the instance (choose mode) or the effect (edit mode).
    static void RunForInstance(MJAutoInterface2<ZANObjectInstance> instance, MJWnd* parent);
    static void RunForEffect(MJAutoInterface2<ZANEffect> effect, MJWnd* parent);

    int GetMode() const { return m_mode; }
    MJAutoInterface2<ZANEffect> GetEffect() const { return m_effect; }
    int GetKeptLength() const { return m_keptLength; }
    const std::string& GetPreviewPath() const;
    ZANEffectEditControl* GetEditControl() const { return m_editControl.Get(); }
    MJFlashPreviewWnd& GetPreviewWnd() { return m_previewWnd; }
    ZANPreviewControls& GetPreviewBar() { return m_previewBar; }
    MJGridControl& GetPresetsGrid() { return m_presetsGrid; }
    ZANEffectPreviewBuilder* GetPreviewBuilder() const { return m_previewBuilder.get(); }
    int GetShownRequestId() const { return m_shownRequestId; }
    int GetNextRequestId() const { return m_nextRequestId; }
    bool IsRebuildTimerRunning() const { return m_rebuildTimer != 0; }

    // ZANPreviewControlsTarget
    void Play() override;
    void Stop() override;
    void GotoFrame(int frame) override;
    bool IsPreviewAvailable() override { return m_previewAvailable; }
    bool IsPlaying() override;
    int GetCurrentFrame() override;
    int GetTotalFrames() override;
    int GetFrameRate() override;
    bool GetInfoText(std::string&, std::string&) override { return false; }

    // ZANEffectEditControlOwner
    void EffectChanged(ZANEffectEditControl* control) override;
    void EffectChanging(ZANEffectEditControl* control) override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    // Takes back every step the dialog committed before it ends.
    void OnCancel() override;
    std::intptr_t OnCommand(unsigned id, unsigned code, MJWindowHandle control) override;
    std::intptr_t OnNotify(unsigned id, MJNotifyHeader& header) override;
    void OnTimer(unsigned id) override;
    void OnPaint() override;
    void OnDestroy() override;

private:
    void Construct();
    ZANEffectPresetStore& Store() const;
    MJAutoInterface2<ZANObject> InstanceObject() const;
    int SelectedFrame() const;
    int SelectedCategory() const;
    int SelectedEffectEntry() const;

    void EnterChooseMode();
    void FillEffectList(const MJOSGUID* select);
    void FillPresets();
    MJAutoInterface2<ZANEffect> ChosenEffect(bool fresh) const;
    void RebuildChoosePreview();
    void ApplyEffect();
    bool EnterEditMode(bool fillCombo);
    void FillPresetsCombo();
    void RemoveChoosePreset();
    void RestoreChoosePreset();
    void RebuildEditPreview();
    void CommitEdit();
    void TakeBackSteps();
    void OnEditButton();
    void OnComboSelection();
    void OnEffectClick(bool doubleClick);
    void CollectPreview();
    void LayoutPreview();
    void RequestPreview(MJAutoInterface2<ZANObjectInstance> instance,
                        MJAutoInterface2<ZANEffect> effect);
    void ShowRefusedPresetFiles();
    MJDrawRect ChildRect(unsigned id) const;
    std::intptr_t SendDlgItemMessage(unsigned id, unsigned message, std::uintptr_t param,
                                     std::intptr_t data) const;
    void SetDlgItemText(unsigned id, const std::string& text);
    void ShowControl(unsigned id, bool show);
    void PlaceCheckBox(int left, int right, const char* text);

    int m_mode = ChooseMode;
    MJAutoInterface2<ZANObjectInstance> m_instance;
    MJAutoInterface2<ZANEffect> m_effect;
    int m_keptLength = -1;
    // The steps this dialog committed to the undo list (Edit, Change Effect
    // and a preset chosen in edit mode each commit one), and where the list
    // stood before the first of them.
    int m_stepsTaken = 0;
    int m_undoIndexBefore = -1;
    MJImageList m_effectIcons;
    MJAutoPtr2<ZANEffectEditControl> m_editControl;
    bool m_previewAvailable = false;
    std::unique_ptr<ZANEffectPreviewBuilder> m_previewBuilder;
    std::unique_ptr<MJTempFile> m_previewFile;
    std::string m_previewPath;
    int m_nextRequestId = 1;
    int m_shownRequestId = 0;
    MJFlashPreviewWnd m_previewWnd;
    ZANPreviewControls m_previewBar;
    ZANMovieProperties m_previewProperties;
    MJDrawRect m_previewFrame;
    unsigned m_rebuildTimer = 0;
    int m_choosePresetIndex = -1;
    MJGridControl m_presetsGrid;
};

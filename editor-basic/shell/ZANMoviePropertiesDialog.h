#pragma once
// The Movie Properties dialog: the movie's size (with the preset banner and
// button sizes), frame rate, background colour, resize mode, right-click
// flag, player version and repeat count. OK records every changed value as
// one command, named after the value when only one changed; after a change
// of frame rate it offers to stretch every timeline so that the movie keeps
// its running time, as a second command. A number outside its box's range
// is refused, naming the range, and the box keeps the focus. Cancel changes
// nothing.

#include "controls/MJDialogHelper.h"
#include "platform/gui/MJDialog.h"

class MJIntegerEditBox;
class ZANBasicMainFrame;
class ZANFile;

class ZANMoviePropertiesDialog : public MJDialogWnd, public MJDialogHelper
{
public:
    static constexpr unsigned TemplateId = 155;
    static constexpr unsigned WidthId = 1051;
    static constexpr unsigned HeightId = 1053;
    static constexpr unsigned PresetId = 1029;
    static constexpr unsigned FrameRateId = 1054;
    static constexpr unsigned ColourId = 1038;
    static constexpr unsigned FixedSizeId = 1128;
    static constexpr unsigned FillId = 1127;
    static constexpr unsigned KeepAspectId = 1130;
    static constexpr unsigned DisableRightClickId = 1129;
    static constexpr unsigned VersionId = 1024;
    static constexpr unsigned HelpId = 1000;
    static constexpr unsigned RepeatForeverId = 1036;
    static constexpr unsigned RepeatTimesId = 1037;
    static constexpr unsigned RepeatCountId = 1039;

    struct PresetSize
    {
        const char* name;
        int width;
        int height;
    };
    static const PresetSize ms_preset_sizes[16];

    ZANMoviePropertiesDialog(ZANFile* file, ZANBasicMainFrame* frame);
    ~ZANMoviePropertiesDialog() override;

    // Stretches every scene's timeline, then every definition's own timeline,
    // by f * newRate / oldRate - f frames (f its length), as one command
    // "Stretch for Frame Rate" of the file. Both rates are at least 1, as the
    // project reader and the dialog keep them.
    static void StretchForFrameRate(ZANFile& file, int oldRate, int newRate);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(MJDataExchange& exchange) override;
    void OnOK() override;
    std::intptr_t OnCommand(unsigned id, unsigned code, MJWindowHandle control) override;
    std::intptr_t WindowProc(MJMessage& msg) override;

private:
    // Refuses a number box (of those enabled) that holds no whole number
    // within its range; true when all of them do.
    bool CheckNumbers();
    void ApplyChanges();
    void FrameRateChange(int oldRate, int newRate);
    void UpdateStates();
    void SetupPresetSizeCombo();
    void UpdatePresetSize();
    void ApplyPresetSize();
    MJIntegerEditBox* Box(unsigned id) const;

    ZANFile* m_file;            // not owned
    ZANBasicMainFrame* m_frame; // not owned; may be null
    int m_disableRightClick = 0;
    int m_resize = -1;
    int m_repeat = -1;
    bool m_initialised = false;
};

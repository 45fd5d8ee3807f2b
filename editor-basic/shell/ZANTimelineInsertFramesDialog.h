#pragma once
// Insert Frames: a number of empty frames (1 to 1000, 5 at first) before or
// after the selected frames, or at the end of the timeline. OK makes the
// insertion, one "Insert frames" step of the timeline's project; Cancel
// changes nothing. With no frame selected only the end can be chosen.

#include "platform/gui/MJDialog.h"

class MJIntegerEditBox;
class ZANTimeline;

class ZANTimelineInsertFramesDialog : public MJDialogWnd
{
public:
    static constexpr unsigned TemplateId = 132;
    static constexpr unsigned NumberId = 1001;
    static constexpr unsigned BeforeId = 1002;
    static constexpr unsigned AfterId = 1003;
    static constexpr unsigned AtEndId = 1004;

    // The number box's range: a count typed past it is brought into it, so
    // that one OK cannot ask for more frames than memory holds.
    static constexpr int MinimumFrames = 1;
    static constexpr int MaximumFrames = 1000;

    enum Position : int
    {
        PositionBefore = 0,
        PositionAfter = 1,
        PositionAtEnd = 2
    };

    explicit ZANTimelineInsertFramesDialog(ZANTimeline* timeline, MJWnd* parent = nullptr);
    ~ZANTimelineInsertFramesDialog() override;

    // Where frames inserted at the position go in the timeline.
    static int GetInsertIndex(const ZANTimeline& timeline, int position);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(MJDataExchange& exchange) override;
    void OnOK() override;

private:
    MJIntegerEditBox* NumberBox() const;

    ZANTimeline* m_timeline; // not owned
    int m_position = -1;
};

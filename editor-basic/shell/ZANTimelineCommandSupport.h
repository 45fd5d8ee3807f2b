#pragma once
// What the timeline commands share: starting a named command on an undo
// list, the one selected frame, a counted copy of the instance selection (a
// command may change the selection while it walks it), whether an effect
// still runs at a frame, and the main frame's action view.

#include <vector>

#include "MJUTIL/MJAutoInterface2.h"
#include "basic/MJCommand.h"
#include "editor-core/host/IZANMainFrame.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANFrameSelection.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "editor-core/vector/IZANViews.h"

namespace ZANTimelineCommands
{
inline MJEditor::MJCommand* StartCommand(ZANUndoList& undo, const char* description)
{
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
    holder->SetDescription(description);
    return undo.StartCommand(holder);
}

// The one selected frame of a timeline that has a project; false when no
// frame or a range of frames is selected.
inline bool SingleFrame(ZANTimeline* timeline, int& frame)
{
    if (timeline == nullptr || timeline->GetFile() == nullptr ||
        !timeline->GetFrameSelection().IsSingle())
        return false;
    frame = timeline->GetFrameSelection().GetDisplayFrameIndex();
    return true;
}

inline std::vector<MJAutoInterface2<ZANObjectInstance>> SelectedInstances(ZANTimeline* timeline)
{
    std::vector<MJAutoInterface2<ZANObjectInstance>> instances;
    if (timeline == nullptr)
        return instances;
    auto& selection = timeline->GetObjectInstanceSelection();
    for (int i = 0; i < selection.GetTotalItems(); ++i)
        instances.push_back(selection.GetItem(i));
    return instances;
}

// The selected instances while one frame is selected (the frame given back);
// none when no single frame is.
inline std::vector<MJAutoInterface2<ZANObjectInstance>>
SelectedInstancesAtSingleFrame(ZANTimeline* timeline, int& frame)
{
    if (!SingleFrame(timeline, frame))
        return {};
    return SelectedInstances(timeline);
}

// Whether the frame lies before the end of an effect that starts at or
// before it.
inline bool Covers(const ZANEffect& effect, int frame)
{
    const int start = effect.GetTotalPlacements() > 0 ? effect.GetPlacement(0)->GetFrameIndex() : 0;
    return frame < start + effect.GetEffectLength();
}
// The main frame's action view, made on first use; none without a main
// frame.
inline MJAutoInterface2<IZANActionView> ActionView()
{
    ZANEditorApp* app = ZANGetEditorApp();
    MJAutoInterface2<IZANMainFrame> frame =
        app != nullptr ? app->GetMainFrame() : MJAutoInterface2<IZANMainFrame>();
    if (!frame)
        return {};
    return frame->GetActionView(false);
}
} // namespace ZANTimelineCommands

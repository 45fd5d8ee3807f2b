/*
 * Extends the basic selection tool so that a double click where there is no node opens the movie
 * properties dialog for the timeline's project.
 */
#include "edition/views/HLXSelectionTool.h"

#include "editor-basic/shell/ZANBasicMainFrame.h"
#include "editor-basic/shell/ZANMoviePropertiesDialog.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANTimeline.h"

HLXSelectionTool::HLXSelectionTool(IZANFrameView* frameView) : ZANSelectionTool(frameView) {}

HLXSelectionTool::~HLXSelectionTool() = default;

void HLXSelectionTool::LeftMouseDClickNoNode(const MJDrawPoint&, unsigned)
{
    ZANTimeline* timeline = GetTimeline();
    ZANFile* file = timeline != nullptr ? timeline->GetFile() : nullptr;
    // Covers both a missing timeline and a timeline that belongs to no project, as file is null in
    // either case.
    if (file == nullptr)
        return;
    // The main frame's messages and its player version; none in a program
    // without one.
    ZANBasicMainFrame* frame = nullptr;
    // The frame stays null when there is no application, no main frame, or one of another class;
    // the dialog is still opened then.
    if (ZANEditorApp* app = ZANGetEditorApp())
        if (MJAutoInterface2<IZANMainFrame> main = app->GetMainFrame())
            frame = dynamic_cast<ZANBasicMainFrame*>(main.Get());
    ZANMoviePropertiesDialog dialog(file, frame);
    dialog.DoModal();
}

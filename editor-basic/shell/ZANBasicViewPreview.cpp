// The document view's movie and scene previews.

#include <memory>
#include <string>

#include "basic/MJReport.h"
#include "editor-basic/shell/ZANBasicMainFrame.h"
#include "editor-basic/shell/ZANBasicView.h"
#include "editor-basic/shell/ZANPreviewWindow.h"
#include "editor-core/model/ZANMovieProperties.h"
#include "platform/gui/MJDialogService.h"

namespace
{
constexpr const char* ms_caption = "ZAN Editor";
constexpr const char* ms_no_player =
    "The preview is not available because the Flash Player is not installed.\n";
constexpr const char* ms_no_file =
    "The preview could not be made: no temporary file could be created.";
constexpr const char* ms_publish_failed = "The preview could not be made:";
} // namespace

void ZANBasicView::DoPreview(MJAutoInterface2<ZANScene> scene)
{
    if (m_frame == nullptr)
        return;
    if (m_frame->GetFlashPlayerVersionInstalled() == 0)
    {
        MJDialogService::MessageBox(this, ms_no_player + m_frame->GetFlashPlayerMissingLine(),
                                    ms_caption, MJMB::OK | MJMB::IconExclamation);
        return;
    }

    // The file is made and kept, private, before anything is written to it.
    auto file = std::make_unique<MJTempFile>("MJT");
    if (!file->IsCreated())
    {
        MJDialogService::MessageBox(this, ms_no_file, ms_caption, MJMB::OK | MJMB::IconStop);
        return;
    }
    // A movie that could not be written is reported, never played empty.
    MJReportList report;
    if (!m_file->PublishPreviewScene(scene, *file, nullptr, &report, ZANFile::PublishModePreview))
    {
        if (report.GetTotalItems() == 0)
            report.ReportError("The reason is not known.");
        std::string text = ms_publish_failed;
        for (int i = 0; i < report.GetTotalItems(); ++i)
        {
            MJReport::ReportLevel level = MJReport::ReportLevelNote;
            text += "\n";
            text += static_cast<const char*>(report.GetReportItem(i, level));
        }
        MJDialogService::MessageBox(this, text, ms_caption, MJMB::OK | MJMB::IconStop);
        return;
    }

    ZANPreviewWindow& window = m_frame->GetPreviewWindow();
    if (!window.IsWindow() && !window.Create())
        return; // the new file goes with its holder
    const ZANMovieProperties& properties = m_file->GetMovieProperties();
    window.PreviewMovie(static_cast<const char*>(*file), properties.GetMovieWidth(),
                        properties.GetMovieHeight(), properties.GetFrameRate());
    window.ShowWindow(MJShow::Show);
    window.BringWindowToTop();
    // The last preview's file is deleted as the new one takes its place.
    m_previewFile = std::move(file);
}

void ZANBasicView::OnBasicPreviewMovieCommand(MJUIElement*)
{
    DoPreview(MJAutoInterface2<ZANScene>());
}

void ZANBasicView::OnBasicPreviewSceneCommand(MJUIElement*)
{
    if (MJAutoInterface2<ZANScene> scene = GetSingleSelectedScene())
        DoPreview(scene);
}

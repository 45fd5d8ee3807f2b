// The image and graduated fill tools: what each makes, and how it names it.

#include "basic-objects/objects/ZANGraduatedFillCreatorTool.h"
#include "basic-objects/objects/ZANImageCreatorTool.h"
#include "controls/MJOpenFileDialog.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/vector/IZANViews.h"
#include "platform/gui/MJDialogService.h"

ZANImageCreatorTool::ZANImageCreatorTool(IZANFrameView* frameView)
    : ZANObjectCreatorTool(frameView, false)
{
}

void ZANImageCreatorTool::CreateObject(bool clicked, const MJDrawSize& size)
{
    // Both members name the same new object: m_object is the one shared with the base tool, while
    // m_image gives DoFinalCreation the image's own properties.
    m_image = MJAutoInterface2<ZANImageObject>(new ZANImageObject);
    m_object.Assign(m_image.Get());
    NameNewObject(*m_image);
    MJAutoPtr2<ZANImageObjectProperties> copy(
        new ZANImageObjectProperties(m_image->GetProperties()));
    // Both cases set bits 2, 4 and 6 and clear bits 1, 5 and 7. They differ in bit 0: a click sets
    // it, while a drag clears it and stores the dragged size. From 0xFF a click gives 0x5D and a
    // drag 0x5C; bit 3 keeps its value.
    const unsigned mode = copy->GetImageMode();
    if (clicked)
        copy->SetImageMode((mode & ~0xA2u) | 0x55u);
    else
    {
        copy->SetImageSize(size);
        copy->SetImageMode((mode & ~0xA3u) | 0x54u);
    }
    m_image->SetProperties(copy, nullptr);
}

// Needs the image that CreateObject made. Cancelling the file dialog returns false and leaves the
// image unchanged; otherwise the path goes into a fresh copy of the properties, which keeps the
// size and mode set earlier.
bool ZANImageCreatorTool::DoFinalCreation()
{
    MJOpenFileDialog dialog(MJOpenFileDialog::TypeOpen, "Image", ZANImageObject::ms_file_filter,
                            "");
    if (dialog.DoModal() != MJID::OK)
        return false;
    MJAutoPtr2<ZANImageObjectProperties> copy(
        new ZANImageObjectProperties(m_image->GetProperties()));
    copy->GetImageResource().SetExternal(dialog.GetPathName());
    m_image->SetProperties(copy, nullptr);
    return true;
}

void ZANImageCreatorTool::InitialiseCommand()
{
    GetCommand()->SetDescription("Create Image");
}

MJString ZANImageCreatorTool::GetToolName() const
{
    return MJString("Image Tool");
}

ZANGraduatedFillCreatorTool::ZANGraduatedFillCreatorTool(IZANFrameView* frameView)
    : ZANObjectCreatorTool(frameView, true)
{
    m_drawDragRect = false;
}

// A click leaves the fill with the size it was constructed with; a drag overwrites both width and
// height.
void ZANGraduatedFillCreatorTool::CreateObject(bool clicked, const MJDrawSize& size)
{
    m_fill = MJAutoInterface2<ZANGraduatedFillObject>(new ZANGraduatedFillObject);
    m_object.Assign(m_fill.Get());
    NameNewObject(*m_fill);
    if (clicked)
        return;
    MJAutoPtr2<ZANGraduatedFillObjectProperties> copy(
        new ZANGraduatedFillObjectProperties(m_fill->GetProperties()));
    copy->m_width = size.cx;
    copy->m_height = size.cy;
    m_fill->SetProperties(copy, nullptr);
}

void ZANGraduatedFillCreatorTool::InitialiseCommand()
{
    GetCommand()->SetDescription("Create Graduate Fill");
}

MJString ZANGraduatedFillCreatorTool::GetToolName() const
{
    return MJString("Graduated Fill Tool");
}

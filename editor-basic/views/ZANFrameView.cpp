#include "editor-basic/views/ZANFrameView.h"

#include "editor-core/host/ZANComponentManager.h"

const MJOSGUID ZANFrameView::ms_class_GUID = {
    0x61BC5B3D, 0x173C, 0x4148, {0x96, 0xFF, 0xC7, 0x31, 0xA6, 0x4E, 0xB5, 0x41}};
const char* const ZANFrameView::ms_component_name = "Basic Frame View";

void ZANFrameView::RegisterObjectType(MJAutoInterface2<ZANComponentManager> manager)
{
    ZANRegisterBasicComponent(manager, ms_class_GUID, ZANComponentManager::ms_frame_view_GUID,
                              ms_component_name, ms_priority, &ZANFrameView::Create);
}

MJAutoInterface2<IMJUIComponent> ZANFrameView::Create()
{
    return MJAutoInterface2<IMJUIComponent>(new ZANFrameView());
}

void ZANFrameView::ViewToScreen(MJDrawPoint* point) const
{
    if (m_window.IsWindow())
        *point = m_window.ClientToScreen(*point);
}

void ZANFrameView::ScreenToView(MJDrawPoint* point) const
{
    if (m_window.IsWindow())
        *point = m_window.ScreenToClient(*point);
}

void ZANFrameView::ViewRedrawRect(const MJDrawRect& rect)
{
    if (m_window.IsWindow())
        m_window.InvalidateRect(&rect);
}

void ZANFrameView::SetViewTool(MJAutoPtr2<MJVETool>& tool)
{
    tool.Reset();
}

void ZANFrameView::SetKeyboardFocus()
{
    if (m_window.IsWindow())
        m_window.SetFocus();
}

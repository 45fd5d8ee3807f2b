// The framework's demo program: the demo frame on the desktop, with its
// menus, toolbars, status bar, tool window and document windows. It needs a
// display.

#include <cstdio>
#include <memory>

#include "platform/gui/MJDesktopBackend.h"
#include "platform/gui/MJWindowManager.h"
#include "ui/MJUIApp.h"
#include "ui/demo/MJUIDemoFrame.h"

namespace
{
class MJUIDemoApp : public MJUIApp
{
public:
    bool InitInstance() override
    {
        if (!MJUIApp::InitInstance())
            return false;
        m_frame = std::make_unique<MJUIDemoFrame>();
        if (!m_frame->Build(MJDrawRect(60, 40, 900, 640)))
            return false;
        SetMainWnd(m_frame.get());
        return true;
    }
    int ExitInstance() override
    {
        // The frame goes while the manager that owns its docking windows
        // still exists.
        SetMainWnd(nullptr);
        m_frame.reset();
        return MJUIApp::ExitInstance();
    }

private:
    std::unique_ptr<MJUIDemoFrame> m_frame;
};
} // namespace

int main()
{
    std::unique_ptr<MJGuiBackend> backend = MJCreateDesktopBackend();
    if (!backend)
    {
        std::fprintf(stderr, "MJUIDemo: no display to show the demo on\n");
        return 1;
    }
    MJWindowManager::Start(std::move(backend));
    MJUIDemoApp app;
    if (!app.InitInstance())
    {
        std::fprintf(stderr, "MJUIDemo: the demo frame could not be made\n");
        app.ExitInstance();
        return 1;
    }
    return app.Run();
}

// Starts the editor's main frame on a real display through the desktop
// back-end, as the program does, and drives it with synthetic input: the
// File menu is opened from the menu bar and pictured, then Exit is chosen
// from it and the frame closes. Pictures go to a fresh temporary folder (its
// path is printed). Run under xvfb-run (ctest does when it is installed).

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "editor-basic/shell/ZANBasicMDIChild.h"
#include "editor-basic/shell/ZANBasicMainFrame.h"
#include "editor-basic/shell/ZANBasicOptions.h"
#include "editor-basic/shell/ZANBasicView.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"
#include "platform/controls/MJToolBarMessages.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJDesktopBackend.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJWindowManager.h"
#include "ui/MJUIDockingToolbar.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIElementMenuPane.h"

namespace
{
bool g_quitTaken = false;

bool PumpUntil(const std::function<bool()>& done)
{
    auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
    {
        MJMessage msg;
        while (MJMessageQueue::PeekMessage(msg, MJPeek::Remove))
        {
            if (msg.message == MJMsg::Quit)
            {
                g_quitTaken = true;
                continue;
            }
            MJMessageQueue::TranslateMessage(msg);
            MJMessageQueue::DispatchMessage(msg);
        }
        if (done())
            return true;
        MJMessageQueue::WaitForInputOrTimeout(20);
    }
    return done();
}

QImage Shoot()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

MJColour PixelAt(const QImage& shot, int x, int y)
{
    const QColor colour = shot.pixelColor(x, y);
    return MJRGB(colour.red(), colour.green(), colour.blue());
}

int Count(const QImage& shot, const MJDrawRect& rect, const std::function<bool(MJColour)>& test)
{
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            count += test(PixelAt(shot, x, y)) ? 1 : 0;
    return count;
}

MJDrawRect ClientOnScreen(const MJWnd& window)
{
    const MJDrawRect client = window.GetClientRect();
    const MJDrawPoint origin = window.ClientToScreen(MJDrawPoint(0, 0));
    return client.Offset(origin.x, origin.y);
}

// The editor with the basic plug-in's components registered directly.
class CheckEditorApp : public ZANEditorApp
{
protected:
    void LoadPlugIns() override
    {
        ZANBasicMainFrame::RegisterObjectType(GetComponentManager());
        ZANBasicOptions::RegisterObjectType(GetComponentManager());
    }
};

class ZANBasicFrameCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::unique_ptr<MJGuiBackend> backend = MJCreateDesktopBackend();
        ASSERT_TRUE(backend) << "no display";
        MJWindowManager::Start(std::move(backend));
        std::string folder = (std::filesystem::temp_directory_path() / "ZANBasicFrameCheckXXXXXX");
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        m_folder = folder;
        std::printf("ZANBasicFrameCheck: pictures in %s\n", m_folder.c_str());
        // The start-up message about the missing movie player is answered OK.
        MJDialogService::SetScript(&m_script);
        m_app.SetAppName("ZANBasicFrameCheck");
    }
    void TearDown() override
    {
        m_app.ExitInstance();
        MJDialogService::SetScript(nullptr);
    }
    void Save(const QImage& shot, const char* name)
    {
        EXPECT_TRUE(shot.save(QString::fromStdString(m_folder + "/" + name)));
    }

    MJDialogScript m_script;
    CheckEditorApp m_app;
    std::string m_folder;
};
} // namespace

TEST_F(ZANBasicFrameCheck, TheFrameOpensWithANewFileAndItsFileMenuExits)
{
    ASSERT_TRUE(m_app.InitInstance());
    auto& frame = dynamic_cast<ZANBasicMainFrame&>(*m_app.GetMainFrame());
    ASSERT_TRUE(frame.IsWindow());
    ASSERT_EQ(m_script.GetMessageBoxes().size(), 1u);
    ASSERT_EQ(frame.GetTotalOpenFiles(), 1);

    // The new file's view fills the document area, white, under the bars.
    ZANBasicView* view = frame.GetActiveView();
    ASSERT_NE(view, nullptr);
    const MJDrawRect page = ClientOnScreen(*view);
    ASSERT_GT(page.Width(), 100);
    ASSERT_GT(page.Height(), 100);
    const MJDrawRect middle(page.left + 20, page.top + 20, page.right - 20, page.bottom - 20);
    const MJColour window = MJGetSysColour(MJSysColour::Window);
    QImage shot;
    EXPECT_TRUE(PumpUntil(
        [&]
        {
            shot = Shoot();
            return Count(shot, middle, [&](MJColour c) { return c == window; }) ==
                   middle.Width() * middle.Height();
        }))
        << "the document's page is not on the display";
    Save(shot, "frame.png");

    // The File menu, opened from the menu bar, pictured while it is shown;
    // then Exit chosen from it closes the frame.
    MJUIToolBar& menus = frame.GetMenuBarWnd()->GetToolBar();
    auto* file = dynamic_cast<MJUIElementMenu*>(menus.GetUIElement(0));
    ASSERT_NE(file, nullptr);
    MJUIElement* exit = file->GetElement(file->GetTotalItems() - 1);
    ASSERT_NE(exit, nullptr);
    ASSERT_EQ(exit->GetId(), 7);
    int shownFor = 0;
    bool chosen = false;
    QImage menuShot;
    auto choose = [&]
    {
        if (chosen || file->GetPane() == nullptr || !file->GetPane()->IsWindowVisible())
            return;
        // A few passes for the pane to reach the display.
        if (++shownFor < 20)
            return;
        chosen = true;
        menuShot = Shoot();
        const MJDrawRect item = file->GetElementRect(exit);
        const MJDrawPoint point((item.left + item.right) / 2, (item.top + item.bottom) / 2);
        MJInput::MouseMove(point);
        MJInput::Click(MJMouseButton::Left, point);
    };
    MJMessageQueue::SetPreTranslateHook(
        [&](MJMessage& msg)
        {
            choose();
            return MJMessageQueue::PreTranslateMessage(msg);
        });
    MJDrawRect fileButton;
    menus.SendMessage(MJTB::GetItemRect, 0, reinterpret_cast<std::intptr_t>(&fileButton));
    fileButton = menus.ClientToScreen(fileButton);
    const MJDrawPoint filePoint((fileButton.left + fileButton.right) / 2,
                                (fileButton.top + fileButton.bottom) / 2);
    g_quitTaken = false;
    MJInput::MouseMove(filePoint);
    MJInput::Click(MJMouseButton::Left, filePoint);
    EXPECT_TRUE(PumpUntil(
        [&]
        {
            choose();
            return !frame.IsWindow();
        }))
        << "choosing Exit did not close the frame";
    MJMessageQueue::SetPreTranslateHook({});
    ASSERT_TRUE(chosen);
    Save(menuShot, "file-menu.png");
    // The pane shows ink (its item texts) below the File button.
    const MJDrawRect below(fileButton.left + 4, fileButton.bottom + 6, fileButton.left + 120,
                           fileButton.bottom + 200);
    EXPECT_GT(Count(menuShot, below,
                    [](MJColour c)
                    { return MJGetRValue(c) < 90 && MJGetGValue(c) < 90 && MJGetBValue(c) < 90; }),
              50);
}

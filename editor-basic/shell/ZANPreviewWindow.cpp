/*
 * Hosts a Flash player child window above a control bar and relays the bar's play, stop and seek
 * calls to that player. Create makes the window, and OnCreate builds the children while that call
 * is running; PreviewMovie then puts in a new player, loads the file and resizes the frame round
 * the movie. A change of size reaches OnSize and then Layout, which places the children and
 * records m_movieArea for OnPaint. A failed MakePlayer leaves no player, so the playback methods
 * test the pointer before using it.
 */
#include "editor-basic/shell/ZANPreviewWindow.h"

#include <cstdint>
#include <limits>

#include "controls/MJGripper.h"
#include "controls/preview/MJFlashPreviewWnd.h"
#include "editor-basic/shell/ZANBasicModule.h"
#include "editor-basic/views/ZANPreviewControls.h"
#include "platform/draw/MJDC.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/MJWindowIcon.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/os/MJOSFile.h"

ZANPreviewWindow::ZANPreviewWindow() = default;

ZANPreviewWindow::~ZANPreviewWindow()
{
    // The window goes while the members are still alive, because messages sent during destruction
    // can still reach this class's overrides.
    if (IsWindow())
        DestroyWindow();
}

bool ZANPreviewWindow::Create()
{
    if (MJWindowManager::FindClass(ms_class_name) == nullptr)
    {
        // No style, cursor, background or icon of its own.
        MJWindowClass windowClass;
        windowClass.name = ms_class_name;
        MJWindowManager::RegisterClass(windowClass);
    }
    if (!CreateEx(MJWSEx::StaticEdge, ms_class_name, ms_title,
                  MJWS::Overlapped | MJWS::Caption | MJWS::SysMenu | MJWS::ThickFrame,
                  MJDrawRect(100, 100, 500, 500), nullptr))
        return false;
    SendMessage(MJMsg::SetIcon, MJIconSmall,
                MJLoadIcon(ZANGetBasicModule(), ZANBasicIconMainFrame));
    return true;
}

bool ZANPreviewWindow::MakePlayer(const MJDrawRect& rect)
{
    // The old player is released before the new one is made, as both use ms_player_id under the
    // same parent. After a failure m_player therefore stays null.
    m_player.reset();
    auto player = std::make_unique<MJFlashPreviewWnd>();
    if (!player->Create(this, rect, ms_player_id))
        return false;
    m_player = std::move(player);
    return true;
}

int ZANPreviewWindow::OnCreate(MJCreateParams& params)
{
    if (MJTypedWnd::OnCreate(params) == -1)
        return -1;
    // The 10 by 10 size is provisional; Layout gives the player its real place. Returning -1 from
    // here makes the creation of the whole window fail.
    if (!MakePlayer(MJDrawRect(0, 0, 10, 10)))
        return -1;
    m_bar = std::make_unique<ZANPreviewControls>();
    if (!m_bar->Create(this))
        return -1;
    // The bar chooses its own size, so its height is read back after creation. Layout and
    // PreviewMovie reserve that many pixels at the bottom.
    const MJDrawRect bar = m_bar->GetWindowRect();
    m_barWidth = bar.Width();
    m_barHeight = bar.Height();
    m_gripper = std::make_unique<MJGripper>();
    m_gripper->Create(this, ms_gripper_id);
    return 0;
}

void ZANPreviewWindow::PreviewMovie(const std::string& path, int width, int height, int frameRate)
{
    if (!IsWindow())
        return;
    m_movieWidth = width;
    m_movieHeight = height;
    m_frameRate = frameRate;
    std::uint64_t size = 0;
    // The size is kept as an int, so a file that cannot be measured or is larger than an int can
    // hold is reported as 0.
    m_fileSize = MJOSFile::GetSize(path, size) && size <= std::numeric_limits<int>::max()
                     ? static_cast<int>(size)
                     : 0;

    // Each movie gets a fresh player. If that fails, the window is still resized and simply shows
    // no movie.
    if (MakePlayer(GetClientRect()))
    {
        m_player->SetAlignMode(0);
        m_player->SetQuality(MJFlashPreviewWnd::ms_quality_high);
        m_player->PreviewMovie(path);
    }

    // The client area becomes the movie with a 2-pixel margin, above the bar;
    // the top-left corner stays.
    const MJDrawRect window = GetWindowRect();
    const MJDrawRect client = GetClientRect();
    const int extraWidth = window.Width() - client.Width();
    const int extraHeight = window.Height() - client.Height();
    // For a 300 by 200 movie, a bar 30 high and a frame adding 8 by 27, the window becomes 300 + 4
    // + 8 = 312 wide and 200 + 30 + 4 + 27 = 261 high.
    const MJDrawRect wanted(window.left, window.top, window.left + width + 4 + extraWidth,
                            window.top + height + m_barHeight + 4 + extraHeight);
    // An unchanged rectangle brings no size message, and the new player was created over the whole
    // client area, bar included. Layout is then called directly to put it in its place.
    if (wanted == window)
        Layout();
    else
        MoveWindow(wanted);
}

void ZANPreviewWindow::OnSize(MJSizeKind kind, MJDrawSize size)
{
    MJTypedWnd::OnSize(kind, size);
    Layout();
}

void ZANPreviewWindow::Layout()
{
    const MJDrawRect client = GetClientRect();
    m_movieArea = MJDrawRect(client.left, client.top, client.right, client.bottom - m_barHeight);
    // Size messages can arrive before OnCreate has made the children, hence the test of both
    // pointer and window for each child.
    if (m_player && m_player->IsWindow())
        m_player->MoveWindow(MJDrawRect(m_movieArea.left + 2, m_movieArea.top + 2,
                                        m_movieArea.right - 2, m_movieArea.bottom - 2));
    if (m_bar && m_bar->IsWindow())
    {
        m_bar->MoveWindow(
            MJDrawRect(client.left, client.bottom - m_barHeight, client.right, client.bottom));
        // The bar receives its target here and not in OnCreate, so it is connected by the first
        // layout that finds it.
        m_bar->SetTarget(this);
    }
    if (m_gripper && m_gripper->IsWindow())
        m_gripper->MoveToCorner();
    Invalidate();
}

void ZANPreviewWindow::OnPaint()
{
    MJPaintDC dc(*this);
    MJDrawRect edge = m_movieArea;
    // The edge is drawn in the 2-pixel margin that Layout leaves round the player, so the child
    // window does not cover it.
    dc.DrawEdge(edge, MJEdge::Sunken, MJBorder::Rect);
}

void ZANPreviewWindow::OnSetFocus(MJWindowHandle previous)
{
    MJTypedWnd::OnSetFocus(previous);
    if (m_player && m_player->IsWindow())
        m_player->SetFocus();
}

void ZANPreviewWindow::Play()
{
    if (m_player)
        m_player->Play();
}

void ZANPreviewWindow::Stop()
{
    if (m_player)
        m_player->Stop();
}

void ZANPreviewWindow::GotoFrame(int frame)
{
    if (m_player)
        m_player->GotoFrame(frame);
}

bool ZANPreviewWindow::IsPlaying()
{
    return m_player && m_player->IsPlaying() != 0;
}

int ZANPreviewWindow::GetCurrentFrame()
{
    return m_player ? m_player->CurrentFrame() : 0;
}

int ZANPreviewWindow::GetTotalFrames()
{
    // Without a player the count is 1, not 0, so a caller may divide by it.
    return m_player ? m_player->GetTotalFrames() : 1;
}

bool ZANPreviewWindow::GetInfoText(std::string& label, std::string& value)
{
    label = "Filesize:";
    value = std::to_string(m_fileSize) + " bytes";
    return true;
}

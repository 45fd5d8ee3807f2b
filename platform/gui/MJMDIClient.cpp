#include "platform/gui/MJMDIClient.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJGuiInternal.h"
#include "platform/gui/MJWindowFrame.h"
#include "platform/gui/MJWindowManager.h"

namespace
{
struct ClientState
{
    unsigned firstId = 0xFF00;
    MJWindowHandle active = 0;
    // While the client itself changes its document windows, what they report
    // of their own changes is not acted on again.
    int busy = 0;
    std::uint64_t nextIconOrder = 1;
};

// Both tables belong to the user-interface thread, keyed by window handle
// (never given to another window).
std::unordered_map<MJWindowHandle, ClientState>& Clients()
{
    static std::unordered_map<MJWindowHandle, ClientState> clients;
    return clients;
}

// The order in which document windows were minimised (0: not minimised).
std::unordered_map<MJWindowHandle, std::uint64_t>& IconOrders()
{
    static std::unordered_map<MJWindowHandle, std::uint64_t> orders;
    return orders;
}

// The document windows whose caption shows as active.
std::unordered_map<MJWindowHandle, bool>& CaptionActive()
{
    static std::unordered_map<MJWindowHandle, bool> active;
    return active;
}

ClientState* StateOf(MJWindowHandle client)
{
    auto found = Clients().find(client);
    return found == Clients().end() ? nullptr : &found->second;
}

class BusyScope
{
public:
    explicit BusyScope(MJWindowHandle client) : m_client(client)
    {
        if (ClientState* s = StateOf(m_client))
            ++s->busy;
    }
    ~BusyScope()
    {
        if (ClientState* s = StateOf(m_client))
            --s->busy;
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    MJWindowHandle m_client;
};

bool Alive(const MJWnd* w, MJWindowHandle handle)
{
    return w && MJWnd::FromHandle(handle) == w;
}

bool IsDocumentOf(const MJWnd& client, const MJWnd* w)
{
    return w && w->IsWindow() && w->GetParentWindow() == &client &&
           (w->GetExStyle() & MJWSEx::MdiChild) && !MJGuiAccess::IsDestroying(*w);
}

// The client's document windows, topmost first.
std::vector<MJWnd*> Documents(const MJWnd& client)
{
    std::vector<MJWnd*> documents;
    for (MJWnd* c : MJGuiAccess::Children(client))
        if (IsDocumentOf(client, c))
            documents.push_back(c);
    return documents;
}

// Handles of the windows, to be looked up again at each use: a message sent
// to one window may destroy another, or the client itself.
std::vector<MJWindowHandle> HandlesOf(const std::vector<MJWnd*>& windows)
{
    std::vector<MJWindowHandle> handles;
    for (MJWnd* w : windows)
        handles.push_back(w->GetHandle());
    return handles;
}

// The document window of that handle while it and the client still stand; null otherwise.
MJWnd* LiveDocument(const MJWnd& client, MJWindowHandle clientHandle, MJWindowHandle handle)
{
    if (MJWnd::FromHandle(clientHandle) != &client)
        return nullptr;
    MJWnd* w = MJWnd::FromHandle(handle);
    return IsDocumentOf(client, w) ? w : nullptr;
}

// The client a document window belongs to; null for any other window.
MJWnd* ClientOf(const MJWnd& child)
{
    MJWnd* parent = child.GetParentWindow();
    if (!parent || !(child.GetExStyle() & MJWSEx::MdiChild) || !StateOf(parent->GetHandle()))
        return nullptr;
    return parent;
}

// The active document window as recorded, even while it is being destroyed.
MJWnd* RecordedActive(MJWnd& client)
{
    ClientState* s = StateOf(client.GetHandle());
    if (!s)
        return nullptr;
    MJWnd* active = MJWnd::FromHandle(s->active);
    if (!active || active->GetParentWindow() != &client)
    {
        s->active = 0;
        return nullptr;
    }
    return active;
}

MJWnd* ActiveOf(MJWnd& client)
{
    MJWnd* active = RecordedActive(client);
    return IsDocumentOf(client, active) ? active : nullptr;
}

// One that MDINext and the hand-over on destruction may choose.
bool CanActivate(const MJWnd* w)
{
    return (w->GetStyle() & MJWS::Visible) && w->IsWindowEnabled();
}

// Going round the z-order from the given window: the first one below it that
// qualifies (forward), or the first one above it (backward, which is the
// lowest one when it is the top one).
MJWnd* Neighbour(const MJWnd& client, const MJWnd* from, bool forward,
                 bool (*qualifies)(const MJWnd*))
{
    // The window left may be on its way out; it is passed over, not lost.
    std::vector<MJWnd*> documents;
    for (MJWnd* c : MJGuiAccess::Children(client))
        if (c == from || IsDocumentOf(client, c))
            documents.push_back(c);
    auto at = std::find(documents.begin(), documents.end(), from);
    if (at == documents.end() || documents.size() < 2)
        return nullptr;
    std::size_t n = documents.size();
    std::size_t index = static_cast<std::size_t>(at - documents.begin());
    for (std::size_t k = 1; k < n; ++k)
    {
        MJWnd* w = documents[forward ? (index + k) % n : (index + n - k) % n];
        if (qualifies(w))
            return w;
    }
    return nullptr;
}

// Makes child the active document window (null: none). leaving: the
// active one is going away, so it keeps its size and state.
void Activate(MJWnd& client, MJWnd* child, bool leaving = false)
{
    MJWindowHandle clientHandle = client.GetHandle();
    MJWnd* previous = leaving ? RecordedActive(client) : ActiveOf(client);
    if (child == previous || (child && !IsDocumentOf(client, child)))
        return;
    BusyScope busy(clientHandle);
    MJWindowHandle previousHandle = MJGuiHandleOf(previous);
    MJWindowHandle childHandle = MJGuiHandleOf(child);
    bool carry = previous && child && previous->IsZoomed();

    if (previous)
    {
        previous->SendMessage(MJMsg::NcActivate, 0);
        if (Alive(previous, previousHandle))
            previous->SendMessage(MJMsg::MDIActivate, previousHandle,
                                  static_cast<std::intptr_t>(childHandle));
    }
    ClientState* state = StateOf(clientHandle);
    if (!state || !Alive(&client, clientHandle))
        return;
    state->active = Alive(child, childHandle) ? childHandle : 0;
    if (!state->active)
        return;

    // The maximised state passes to the window taking over.
    if (carry)
    {
        if (!leaving && Alive(previous, previousHandle) && previous->IsZoomed())
            previous->ShowWindow(MJShow::Restore);
        if (Alive(child, childHandle) && !child->IsZoomed())
            child->ShowWindow(MJShow::ShowMaximized);
        if (!Alive(child, childHandle))
            return;
    }
    child->SetWindowPos(MJZPlace::Top, nullptr, child->GetPlacement(),
                        MJSWP::NoMove | MJSWP::NoSize | MJSWP::NoActivate);
    if (MJWindowManager::GetActiveWindow() == client.GetTopLevelWindow())
    {
        child->SendMessage(MJMsg::NcActivate, 1);
        MJWnd* focus = MJWindowManager::GetFocus();
        if (Alive(child, childHandle) && focus != child && !child->IsChild(focus))
            MJWindowManager::SetFocus(child->IsIconic() ? &client : child);
    }
    if (Alive(child, childHandle))
        child->SendMessage(MJMsg::MDIActivate, previousHandle,
                           static_cast<std::intptr_t>(childHandle));
}

// Minimised document windows of the client in the order they were minimised.
std::vector<MJWnd*> Icons(const MJWnd& client)
{
    std::vector<MJWnd*> icons;
    for (MJWnd* w : Documents(client))
        if (w->IsIconic() && (w->GetStyle() & MJWS::Visible))
            icons.push_back(w);
    auto order = [](const MJWnd* w)
    {
        auto found = IconOrders().find(w->GetHandle());
        return found == IconOrders().end() ? UINT64_MAX : found->second;
    };
    std::stable_sort(icons.begin(), icons.end(),
                     [&order](const MJWnd* a, const MJWnd* b) { return order(a) < order(b); });
    return icons;
}

// Lines the minimised windows up along the bottom; answers the height they take.
int ArrangeIcons(MJWnd& client)
{
    MJWindowHandle self = client.GetHandle();
    BusyScope busy(self);
    std::vector<MJWindowHandle> icons = HandlesOf(Icons(client));
    if (icons.empty())
        return 0;
    MJDrawRect area = client.GetClientRect();
    int width = std::max(1, MJGetSystemMetric(MJSysMetric::CxMin));
    int height = MJGetSystemMetric(MJSysMetric::CyMin);
    int perRow = std::max(1, area.Width() / width);
    for (std::size_t i = 0; i < icons.size(); ++i)
    {
        int row = static_cast<int>(i) / perRow;
        int column = static_cast<int>(i) % perRow;
        MJDrawRect r(column * width, area.bottom - (row + 1) * height, (column + 1) * width,
                     area.bottom - row * height);
        MJWnd* w = LiveDocument(client, self, icons[i]);
        if (w && w->GetPlacement() != r)
            w->MoveWindow(r);
    }
    int rows = (static_cast<int>(icons.size()) + perRow - 1) / perRow;
    return rows * height;
}

// The windows cascade and tile arrange, topmost first, after restoring a
// maximised one; the area they share is above the minimised ones.
std::vector<MJWindowHandle> PrepareArrangement(MJWnd& client, unsigned flags, MJDrawRect& area)
{
    MJWindowHandle self = client.GetHandle();
    for (MJWindowHandle h : HandlesOf(Documents(client)))
        if (MJWnd* w = LiveDocument(client, self, h); w && w->IsZoomed())
            w->ShowWindow(MJShow::Restore);
    if (MJWnd::FromHandle(self) != &client)
        return {};
    area = client.GetClientRect();
    area.bottom = std::max(area.top, area.bottom - ArrangeIcons(client));
    if (MJWnd::FromHandle(self) != &client)
        return {};
    std::vector<MJWindowHandle> windows;
    for (MJWnd* w : Documents(client))
        if ((w->GetStyle() & MJWS::Visible) && !w->IsIconic() &&
            (!(flags & MJMDITile::SkipDisabled) || w->IsWindowEnabled()))
            windows.push_back(w->GetHandle());
    return windows;
}

// No arrangement makes a window smaller than the user may make it: a window
// whose least size does not fit its share overlaps its neighbours instead.
MJDrawRect AtLeastTrackSize(MJWnd& w, MJDrawRect r)
{
    MJMinMaxInfo info;
    MJWindowFrame::GetMinMaxInfo(w, info);
    r.right = r.left + std::max(r.Width(), info.minTrackSize.cx);
    r.bottom = r.top + std::max(r.Height(), info.minTrackSize.cy);
    return r;
}

std::intptr_t Cascade(MJWnd& client, unsigned flags)
{
    MJWindowHandle self = client.GetHandle();
    BusyScope busy(self);
    MJDrawRect area;
    std::vector<MJWindowHandle> windows = PrepareArrangement(client, flags, area);
    if (windows.empty())
        return 0;
    int step = MJGetSystemMetric(MJSysMetric::CyCaption) + MJGetSystemMetric(MJSysMetric::CyFrame);
    int n = static_cast<int>(windows.size());
    // As many steps as keep the windows at least half the area high and wide.
    int half = std::min(area.Width(), area.Height()) / 2;
    int run = std::clamp(half / std::max(1, step) + 1, 1, n);
    int width = std::max(0, area.Width() - (run - 1) * step);
    int height = std::max(0, area.Height() - (run - 1) * step);
    // From the bottom of the z-order up, so that the top one lies in front.
    for (int i = 0; i < n; ++i)
    {
        MJWnd* w = LiveDocument(client, self, windows[static_cast<std::size_t>(n - 1 - i)]);
        int offset = (i % run) * step;
        if (w)
            w->MoveWindow(AtLeastTrackSize(*w, MJDrawRect(area.left + offset, area.top + offset,
                                                          area.left + offset + width,
                                                          area.top + offset + height)));
    }
    return 1;
}

std::intptr_t Tile(MJWnd& client, unsigned flags)
{
    MJWindowHandle self = client.GetHandle();
    BusyScope busy(self);
    MJDrawRect area;
    std::vector<MJWindowHandle> windows = PrepareArrangement(client, flags, area);
    if (windows.empty())
        return 0;
    int n = static_cast<int>(windows.size());
    int perStrip = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(n))));
    while ((perStrip + 1) * (perStrip + 1) <= n)
        ++perStrip;
    while (perStrip * perStrip > n)
        --perStrip;
    int strips = n / perStrip;
    int fuller = n - strips * perStrip; // the last strips that hold one more
    bool horizontal = (flags & MJMDITile::Horizontal) != 0;
    int along = horizontal ? area.Height() : area.Width();
    int across = horizontal ? area.Width() : area.Height();
    std::size_t next = 0;
    for (int strip = 0; strip < strips; ++strip)
    {
        int count = perStrip + (strip >= strips - fuller ? 1 : 0);
        int from = strip * along / strips;
        int to = (strip + 1) * along / strips;
        for (int k = 0; k < count && next < windows.size(); ++k, ++next)
        {
            int begin = k * across / count;
            int end = (k + 1) * across / count;
            MJDrawRect r =
                horizontal ? MJDrawRect(begin, from, end, to) : MJDrawRect(from, begin, to, end);
            if (MJWnd* w = LiveDocument(client, self, windows[next]))
                w->MoveWindow(AtLeastTrackSize(*w, r.Offset(area.left, area.top)));
        }
    }
    return 1;
}

void Maximise(MJWnd& client, MJWnd* child)
{
    if (!IsDocumentOf(client, child))
        return;
    MJWindowHandle handle = child->GetHandle();
    MJWindowHandle self = client.GetHandle();
    BusyScope busy(self);
    Activate(client, child);
    if (MJWnd::FromHandle(self) != &client)
        return;
    // One maximised window at a time.
    for (MJWindowHandle h : HandlesOf(Documents(client)))
        if (MJWnd* w = LiveDocument(client, self, h); w && w != child && w->IsZoomed())
            w->ShowWindow(MJShow::Restore);
    if (Alive(child, handle) && !child->IsZoomed())
        child->ShowWindow(MJShow::ShowMaximized);
}

void Restore(MJWnd& client, MJWnd* child)
{
    if (!IsDocumentOf(client, child))
        return;
    MJWindowHandle handle = child->GetHandle();
    BusyScope busy(client.GetHandle());
    if (child->IsZoomed() || child->IsIconic())
        child->ShowWindow(MJShow::Restore);
    if (Alive(child, handle))
        Activate(client, child);
}

// The document window is going away: the activation passes on.
void Leaving(MJWnd& client, MJWnd& child)
{
    if (MJGuiAccess::IsDestroying(client) || RecordedActive(client) != &child)
        return;
    MJWnd* next = Neighbour(client, &child, true, CanActivate);
    Activate(client, next, true);
}

std::intptr_t Next(MJWnd& client, MJWindowHandle from, bool previous)
{
    MJWnd* start = from ? MJWnd::FromHandle(from) : ActiveOf(client);
    if (!IsDocumentOf(client, start))
        return 0;
    MJWnd* target = Neighbour(client, start, !previous, CanActivate);
    if (!target)
        return 0;
    MJWindowHandle startHandle = start->GetHandle();
    BusyScope busy(client.GetHandle());
    Activate(client, target);
    // Going forward sends the one left to the back, so that the next step reaches the others.
    if (!previous && Alive(start, startHandle))
        start->SetWindowPos(MJZPlace::Bottom, nullptr, start->GetPlacement(),
                            MJSWP::NoMove | MJSWP::NoSize | MJSWP::NoActivate);
    return 0;
}

// A maximised document window follows the client's size; the minimised ones
// stay along its bottom.
void FollowClientSize(MJWnd& client)
{
    MJWindowHandle self = client.GetHandle();
    BusyScope busy(self);
    for (MJWindowHandle h : HandlesOf(Documents(client)))
        if (MJWnd* w = LiveDocument(client, self, h); w && w->IsZoomed())
            w->SetWindowPos(MJZPlace::Keep, nullptr, MJWindowFrame::GetMaximisedRect(*w),
                            MJSWP::NoActivate);
    if (MJWnd::FromHandle(self) == &client)
        ArrangeIcons(client);
}

bool ClientProcedure(MJWnd& client, MJMessage& msg, std::intptr_t& result)
{
    MJWindowHandle handle = client.GetHandle();
    switch (msg.message)
    {
    case MJMsg::NcCreate:
    {
        auto* params = reinterpret_cast<const MJCreateParams*>(msg.data);
        auto* create =
            params ? static_cast<const MJMDIClientCreateParams*>(params->createParam) : nullptr;
        if (!create)
        {
            // Without its parameters there is no first id to hand out.
            result = 0;
            return true;
        }
        ClientState state;
        state.firstId = create->firstChildId;
        Clients()[handle] = state;
        return false;
    }
    case MJMsg::NcDestroy:
        Clients().erase(handle);
        return false;
    default:
        break;
    }
    if (!StateOf(handle))
        return false;
    switch (msg.message)
    {
    case MJMsg::MDIActivate:
        Activate(client, MJWnd::FromHandle(static_cast<MJWindowHandle>(msg.param)));
        result = 0;
        return true;
    case MJMsg::MDIDestroy:
    {
        MJWnd* child = MJWnd::FromHandle(static_cast<MJWindowHandle>(msg.param));
        if (IsDocumentOf(client, child))
        {
            MJWindowHandle childHandle = child->GetHandle();
            Leaving(client, *child);
            if (Alive(child, childHandle))
                child->DestroyWindow();
        }
        result = 0;
        return true;
    }
    case MJMsg::MDIRestore:
        Restore(client, MJWnd::FromHandle(static_cast<MJWindowHandle>(msg.param)));
        result = 0;
        return true;
    case MJMsg::MDINext:
        result = Next(client, static_cast<MJWindowHandle>(msg.param), msg.data != 0);
        return true;
    case MJMsg::MDIMaximize:
        Maximise(client, MJWnd::FromHandle(static_cast<MJWindowHandle>(msg.param)));
        result = 0;
        return true;
    case MJMsg::MDITile:
        result = Tile(client, static_cast<unsigned>(msg.param));
        return true;
    case MJMsg::MDICascade:
        result = Cascade(client, static_cast<unsigned>(msg.param));
        return true;
    case MJMsg::MDIIconArrange:
        ArrangeIcons(client);
        result = 0;
        return true;
    case MJMsg::MDIGetActive:
    {
        MJWnd* active = ActiveOf(client);
        if (auto* maximised = reinterpret_cast<bool*>(msg.data))
            *maximised = active && active->IsZoomed();
        result = static_cast<std::intptr_t>(MJGuiHandleOf(active));
        return true;
    }
    case MJMsg::SetFocus:
    {
        MJWnd* active = ActiveOf(client);
        if (active && !active->IsIconic())
            MJWindowManager::SetFocus(active);
        result = 0;
        return true;
    }
    case MJMsg::Size:
        FollowClientSize(client);
        return false;
    default:
        return false;
    }
}

// The lowest id from the first one that no other document window holds.
unsigned FreeChildId(MJWnd& client, const MJWnd& child, unsigned first)
{
    std::vector<unsigned> taken;
    for (MJWnd* w : Documents(client))
        if (w != &child)
            taken.push_back(w->GetDlgCtrlID());
    unsigned id = first;
    while (std::find(taken.begin(), taken.end(), id) != taken.end())
        ++id;
    return id;
}

bool IsBusy(const MJWnd& client)
{
    ClientState* s = StateOf(client.GetHandle());
    return !s || s->busy > 0;
}
} // namespace

bool MJGuiMDIChildCaptionActive(const MJWnd& child)
{
    auto found = CaptionActive().find(child.GetHandle());
    return found != CaptionActive().end() && found->second;
}

MJWindowClass MJMDIClientClass()
{
    MJWindowClass c;
    c.name = MJMDIClientClassName;
    c.background = MJSysColour::AppWorkspace;
    c.cursor = MJStandardCursor::Arrow;
    c.procedure = ClientProcedure;
    return c;
}

std::intptr_t MJDefMDIChildProc(MJWnd& child, MJMessage& msg)
{
    MJWnd* client = ClientOf(child);
    if (!client)
        return child.DefWindowProc(msg);
    MJWindowHandle handle = child.GetHandle();
    switch (msg.message)
    {
    case MJMsg::NcCreate:
    {
        std::intptr_t result = child.DefWindowProc(msg);
        if (result && StateOf(client->GetHandle()))
            child.SetDlgCtrlID(FreeChildId(*client, child, StateOf(client->GetHandle())->firstId));
        return result;
    }
    case MJMsg::Destroy:
        Leaving(*client, child);
        return child.DefWindowProc(msg);
    case MJMsg::NcDestroy:
        IconOrders().erase(handle);
        CaptionActive().erase(handle);
        return child.DefWindowProc(msg);
    case MJMsg::NcActivate:
        CaptionActive()[handle] = msg.param != 0;
        return child.DefWindowProc(msg);
    case MJMsg::ChildActivate:
        if (!IsBusy(*client) && (child.GetStyle() & MJWS::Visible))
            Activate(*client, &child);
        return 0;
    case MJMsg::SetFocus:
    {
        std::intptr_t result = child.DefWindowProc(msg);
        if (Alive(&child, handle) && !IsBusy(*client) && ActiveOf(*client) != &child)
            Activate(*client, &child);
        return result;
    }
    case MJMsg::MouseActivate:
    {
        std::intptr_t result = child.DefWindowProc(msg);
        if ((result == MJMouseActivateActivate || result == MJMouseActivateActivateAndEat) &&
            Alive(&child, handle) && ActiveOf(*client) != &child)
            Activate(*client, &child);
        return result;
    }
    case MJMsg::SysCommand:
        switch (msg.param & 0xFFF0)
        {
        case MJSysCommandMaximize:
            client->SendMessage(MJMsg::MDIMaximize, handle);
            return 0;
        case MJSysCommandRestore:
            client->SendMessage(MJMsg::MDIRestore, handle);
            return 0;
        default:
            return child.DefWindowProc(msg);
        }
    case MJMsg::Close:
        // The client destroys it, so that the activation passes on first.
        client->SendMessage(MJMsg::MDIDestroy, handle);
        return 0;
    case MJMsg::Size:
    {
        std::intptr_t result = child.DefWindowProc(msg);
        if (!Alive(&child, handle))
            return result;
        if (msg.param == MJSizeMinimized)
        {
            if (!IconOrders().count(handle))
            {
                ClientState* s = StateOf(client->GetHandle());
                IconOrders()[handle] = s ? s->nextIconOrder++ : 0;
            }
        }
        else
            IconOrders().erase(handle);
        if (IsBusy(*client))
            return result;
        if (msg.param == MJSizeMaximized)
            Maximise(*client, &child);
        else if (msg.param == MJSizeMinimized && ActiveOf(*client) == &child)
        {
            // The next window that is not minimised takes over.
            MJWnd* next =
                Neighbour(*client, &child, true,
                          [](const MJWnd* w) { return CanActivate(w) && !w->IsIconic(); });
            if (next)
                Activate(*client, next);
        }
        return result;
    }
    default:
        return child.DefWindowProc(msg);
    }
}

std::intptr_t MJDefFrameProc(MJWnd& frame, MJWnd* client, MJMessage& msg)
{
    if (!client || !client->IsWindow() || !StateOf(client->GetHandle()))
        return frame.DefWindowProc(msg);
    switch (msg.message)
    {
    case MJMsg::SetFocus:
        MJWindowManager::SetFocus(client);
        return 0;
    case MJMsg::NcActivate:
    {
        std::intptr_t result = frame.DefWindowProc(msg);
        if (MJWnd* active = ActiveOf(*client))
            active->SendMessage(MJMsg::NcActivate, msg.param);
        return result;
    }
    case MJMsg::Size:
        client->MoveWindow(frame.GetClientRect());
        return frame.DefWindowProc(msg);
    default:
        return frame.DefWindowProc(msg);
    }
}

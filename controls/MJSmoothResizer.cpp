#include "controls/MJSmoothResizer.h"

#include <algorithm>

MJSmoothResizer::MJSmoothResizer(int windows, MJSmoothResizeWnd* window) : m_window(window)
{
    m_moves.reserve(static_cast<std::size_t>(std::max(windows, 0)));
}

MJSmoothResizer::~MJSmoothResizer()
{
    Apply();
    if (m_window != nullptr)
        m_window->SmoothUpdate();
}

void MJSmoothResizer::MoveWindow(MJWnd& window, const MJDrawRect& rect, bool repaint)
{
    if (!window.IsWindow())
        return;
    auto queued = std::find_if(m_moves.begin(), m_moves.end(),
                               [&](const Move& move) { return move.handle == window.GetHandle(); });
    if (queued != m_moves.end())
    {
        queued->rect = rect;
        queued->repaint = queued->repaint || repaint;
        return;
    }
    m_moves.push_back({&window, window.GetHandle(), rect, repaint});
}

void MJSmoothResizer::Apply()
{
    // A moved window's handlers may queue or destroy others: take the queue first.
    std::vector<Move> moves;
    moves.swap(m_moves);
    for (const Move& move : moves)
    {
        // Handles are never reused: a window that went while queued is not found.
        if (MJWnd::FromHandle(move.handle) != move.window)
            continue;
        if (move.window->GetPlacement() != move.rect)
            move.window->MoveWindow(move.rect, move.repaint);
    }
}

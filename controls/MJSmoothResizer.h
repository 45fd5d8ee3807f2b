#pragma once
// Moving a window's children as one batch. A window that lays out its
// children (MJSmoothResizeWnd) is given a resizer: each move it asks for is
// queued, and nothing moves until the resizer goes, when every queued window
// takes its rectangle in one pass with no messages pumped between the moves.
// So no child is ever seen at its new place while a sibling it borders still
// stands at the old one, and every child has its rectangle once the resizer
// has been destroyed.
//
//     MJSmoothResizer resizer(10, this);
//     SmoothResize(GetClientRect(), resizer);
//     // the resizer goes here: the moves apply, then SmoothUpdate runs
//
// A window queued twice takes the last rectangle it was given; one destroyed
// while queued is left out.

#include <cstddef>
#include <vector>

#include "platform/draw/MJDrawTypes.h"
#include "platform/gui/MJWnd.h"

class MJSmoothResizer;

// A window whose children are laid out through a smooth resizer.
class MJSmoothResizeWnd
{
public:
    virtual ~MJSmoothResizeWnd() = default;

    // Lays the children out in the client rectangle, each move through the resizer.
    virtual void SmoothResize(const MJDrawRect& client, MJSmoothResizer& resizer) = 0;
    // Repaints what the moves uncovered, once they have all been made.
    virtual void SmoothUpdate() = 0;
};

class MJSmoothResizer
{
public:
    // windows: how many moves to expect (room is kept for them). With a window
    // its SmoothUpdate runs once the moves have been made.
    explicit MJSmoothResizer(int windows = 10, MJSmoothResizeWnd* window = nullptr);
    MJSmoothResizer(const MJSmoothResizer&) = delete;
    MJSmoothResizer& operator=(const MJSmoothResizer&) = delete;
    // Applies the queued moves (Apply).
    ~MJSmoothResizer();

    // Queues a move of the window to the rectangle (in its parent's client
    // coordinates); repaint: the window and what it uncovers paint again.
    void MoveWindow(MJWnd& window, const MJDrawRect& rect, bool repaint = true);
    // How many windows are queued.
    std::size_t GetQueuedCount() const { return m_moves.size(); }
    // Makes the queued moves now and empties the queue (the destructor's work,
    // for a caller that must see the children in place before it ends).
    void Apply();

private:
    struct Move
    {
        MJWnd* window;
        MJWindowHandle handle;
        MJDrawRect rect;
        bool repaint;
    };

    std::vector<Move> m_moves;
    MJSmoothResizeWnd* m_window;
};

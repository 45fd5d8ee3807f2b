#pragma once
// Drag and drop between the windows of this program.
//
// A window accepts drops by registering a drop target. MJDataSource::
// DoDragDrop runs its own modal loop with the mouse captured: the target of
// the window under the mouse (the window found through the window tree, its
// shape respected, or the nearest ancestor with a target) is told when the
// drag enters, moves over, leaves or is dropped on it, and answers the effect
// a drop would have there. Points are in the target window's client
// coordinates; the key state holds MJDropKeys bits, following Ctrl, Shift,
// Alt and the mouse buttons. Releasing the button that started the drag
// drops; Escape, pressing the other of the left and right buttons, losing
// the capture or a quit message cancels. Effects a target answers outside the
// allowed ones are taken out of its answer.
//
// Timers, paints and posted messages go on being dispatched during the drag.

#include <cstdint>

#include "platform/draw/MJDrawTypes.h"

class MJDataObject;
class MJWnd;

namespace MJDropEffect
{
constexpr unsigned None = 0;
constexpr unsigned Copy = 1;
constexpr unsigned Move = 2;
constexpr unsigned Link = 4;
// Added to an answer of OnDragScroll: the target scrolls rather than drops here.
constexpr unsigned Scroll = 0x80000000u;
} // namespace MJDropEffect

// The key state of a drag (the mouse-key bits plus Alt).
namespace MJDropKeys
{
constexpr unsigned LButton = 0x0001;
constexpr unsigned RButton = 0x0002;
constexpr unsigned Shift = 0x0004;
constexpr unsigned Control = 0x0008;
constexpr unsigned MButton = 0x0010;
constexpr unsigned Alt = 0x0020;
} // namespace MJDropKeys

class MJDropTarget
{
public:
    MJDropTarget() = default;
    MJDropTarget(const MJDropTarget&) = delete;
    MJDropTarget& operator=(const MJDropTarget&) = delete;
    // Revokes the registration.
    virtual ~MJDropTarget();

    // Makes this the window's drop target. False when the window does not
    // exist or already has a target, or this target serves another window.
    // A registration ends with the window.
    bool Register(MJWnd* window);
    void Revoke();
    // The window served; null when none (or it has gone).
    MJWnd* GetWindow() const;

    // The drag came over the window. The default answers OnDragOver.
    virtual unsigned OnDragEnter(MJWnd& window, MJDataObject& data, unsigned keyState,
                                 MJDrawPoint point);
    // The drag moved over the window, or the keys changed. Default: none.
    virtual unsigned OnDragOver(MJWnd& window, MJDataObject& data, unsigned keyState,
                                MJDrawPoint point);
    // Asked before OnDragOver: an answer holding MJDropEffect::Scroll means
    // the window scrolled, and OnDragOver is not asked. Default: none.
    virtual unsigned OnDragScroll(MJWnd& window, unsigned keyState, MJDrawPoint point);
    // The drag left the window, or was cancelled or dropped where the
    // window answered no effect.
    virtual void OnDragLeave(MJWnd& window);
    // The drop: dropEffect is the effect the last answer gave, allowed the
    // effects the source allows. Answers the effect carried out. Default: none.
    virtual unsigned OnDrop(MJWnd& window, MJDataObject& data, unsigned dropEffect,
                            unsigned allowedEffects, unsigned keyState, MJDrawPoint point);

    // The registered target of the window itself; null when none.
    static MJDropTarget* FromWindow(const MJWnd* window);
    // Whether a drag is running.
    static bool IsDragging();

private:
    std::uint32_t m_window = 0;
};

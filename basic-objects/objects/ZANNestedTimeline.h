#pragma once
// What the button and the sprite share about the timelines they hold: which
// of their instances stand in the first frame, the box that content makes,
// drawing it, moving every placement in it, and keeping a definition from
// coming to hold itself.

#include "MJUTIL/MJAutoInterface2.h"
#include "platform/draw/MJDrawTypes.h"

class MJReport;
class ZANDrawInfo;
class ZANObject;
class ZANObjectInstance;
class ZANPlacement;
class ZANTimeline;

namespace MJEditor
{
class MJCommand;
}

namespace MJGeometry
{
class MJTransformation2D;
}

namespace ZANNestedTimeline
{
// The placement that puts the instance in the first frame: the first of its
// first effect, when that lies at frame 0; null otherwise.
MJAutoInterface2<const ZANPlacement> FirstFramePlacement(const ZANObjectInstance& instance);

// The united box of the first-frame instances, each definition's box under
// its placement; (0, 0, 200, 200) when none stands there. A box narrower or
// lower than 200 twips is widened about its centre to 200.
MJDrawRect GetContentBounds(ZANTimeline& timeline);

// Draws the first-frame instances under the draw info's transformations.
void DrawContent(const ZANTimeline& timeline, const ZANDrawInfo& info);

// The mapping of a resize: the box keeps its left and top, flag 1 sets its
// width and flag 4 its height.
MJGeometry::MJTransformation2D ResizeTransformation(const MJDrawRect& bounds, unsigned mode,
                                                    const MJDrawSize& size);

// Every placement of every effect of every instance followed by the matrix,
// each as a placement change recorded in the command.
void TransformContent(ZANTimeline& timeline, const MJGeometry::MJTransformation2D& matrix,
                      MJEditor::MJCommand* command);

// Takes out of the timeline, directly, each instance whose definition holds
// the owner (a loop a project file brought), reporting each one.
void BreakLoops(ZANTimeline& timeline, ZANObject& owner, MJReport* report);

// Guards a definition's TestUsesObject against a loop in the content:
// re-entered while it runs, the definition counts nothing.
class UseTestGuard
{
public:
    explicit UseTestGuard(bool& running) : m_running(running), m_entered(!running)
    {
        m_running = true;
    }
    ~UseTestGuard()
    {
        if (m_entered)
            m_running = false;
    }
    UseTestGuard(const UseTestGuard&) = delete;
    UseTestGuard& operator=(const UseTestGuard&) = delete;
    // False when the test was already running.
    bool Entered() const { return m_entered; }

private:
    bool& m_running;
    bool m_entered;
};
} // namespace ZANNestedTimeline

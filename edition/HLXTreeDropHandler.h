#pragma once
// What a drop of project items does on a place of the edition: a node of
// the Organiser, the stage or the galleries' grid. The place describes
// itself with one of the constructors; CanDrop answers the effect a drop
// would have while the drag goes on, Drop carries it out through the
// clipboard handler's move and copy operations (each its own undo step),
// then selects and shows what was dropped.
//
// Scenes go into a movie, definitions become new instances on a timeline or
// are copied into a movie, instances go into a timeline, actions into an
// action list. Without keys items move within their owner and are copied
// into another one; Shift or Ctrl exchanges the two; a drop made with the
// right button asks "Move Here", "Copy Here" or "Cancel". Effects, and data
// that is not this program's, are refused.

#include "MJUTIL/MJAutoInterface2.h"
#include "geometry/MJPoint2D.h"

class MJDataObject;
class ZANAction;
class ZANActionList;
class ZANFile;
class ZANObject;
class ZANObjectInstance;
class ZANScene;
class ZANTimeline;

class HLXTreeDropHandler
{
public:
    enum TargetKind : int
    {
        TargetFile = 0,
        TargetScene = 1,
        TargetObject = 2,
        TargetTimeline = 3,
        TargetInstance = 4,
        TargetAction = 8,
        TargetActionList = 9
    };

    // A movie: scenes go in front of its first scene, definitions are copied in.
    explicit HLXTreeDropHandler(ZANFile* file);
    // A scene: scenes go in its place (after it with after set); definitions
    // and instances go to the end of its timeline.
    HLXTreeDropHandler(MJAutoInterface2<ZANScene> scene, bool after);
    // A definition: scenes go last in its movie; definitions and instances
    // go to the end of its own timeline when it has one.
    explicit HLXTreeDropHandler(MJAutoInterface2<ZANObject> object);
    // A timeline, at the index (-1: after the last instance).
    HLXTreeDropHandler(ZANTimeline* timeline, int index);
    // An instance: definitions and instances go after it (before it with
    // before set).
    HLXTreeDropHandler(MJAutoInterface2<ZANObjectInstance> instance, bool before);
    // An action: actions go in its place (after it with after set).
    HLXTreeDropHandler(MJAutoInterface2<ZANAction> action, bool after);
    // An action list, at the index (-1: after the last action).
    HLXTreeDropHandler(ZANActionList* actionList, int index);

    // Where on the stage the drop was (twips): new instances made of
    // dropped definitions are centred there, and instances copied or moved
    // in from another timeline stand as a group centred there.
    void SetDropPoint(const MJGeometry::MJPoint2D& point);

    // The effect a drop of the data would have with the keys (MJDropKeys
    // bits); nobody is asked.
    unsigned CanDrop(const MJDataObject& data, unsigned keyState) const;
    // Carries the drop out; the effect performed, 0 when nothing was done.
    // A key state without mouse buttons takes the buttons of the drag's
    // last CanDrop: the drop of a right-button drag asks.
    unsigned Drop(const MJDataObject& data, unsigned keyState);
    // 1 copy or 2 move by the owner and the keys; with ask and the right
    // button the user chooses (0 for Cancel).
    static unsigned ChooseDropEffect(bool sameOwner, unsigned keyState, bool ask);

    TargetKind GetTargetKind() const { return m_kind; }
    ZANFile* GetFile() const { return m_file; }
    int GetSceneIndex() const { return m_sceneIndex; }
    ZANTimeline* GetTimeline() const { return m_timeline; }
    int GetInstanceIndex() const { return m_instanceIndex; }
    ZANActionList* GetActionList() const { return m_actionList; }
    int GetActionIndex() const { return m_actionIndex; }

private:
    TargetKind m_kind = TargetFile;
    ZANFile* m_file = nullptr; // not owned, as the pointers below
    int m_sceneIndex = 0;
    ZANTimeline* m_timeline = nullptr;
    int m_instanceIndex = -1;
    ZANActionList* m_actionList = nullptr;
    int m_actionIndex = -1;
    bool m_hasDropPoint = false;
    MJGeometry::MJPoint2D m_dropPoint;
};

#pragma once
// A change of one object instance: its effects, their placements, its event
// handlers or one of its properties. Effect plug-ins send it too, when an
// effect's own settings change.

#include "MJUTIL/MJAutoInterface2.h"
#include "basic/MJUpdateHint.h"

class ZANObjectInstance;

class ZANObjectInstanceUpdateHint : public MJEditor::MJUpdateHint
{
public:
    enum Type
    {
        // first: the index of the inserted effect.
        EffectInserted = 0,
        // first: the index the effect had.
        EffectRemoved = 1,
        // first: the index of the effect (0 when an effect plug-in sends it).
        EffectChanged = 2,
        EffectsReordered = 3,
        // first: the index of the effect in the instance; second: the index
        // of the placement in the effect.
        PlacementInserted = 4,
        PlacementRemoved = 5,
        PlacementChanged = 6,
        // first: the index of the event handler.
        EventHandlerInserted = 7,
        EventHandlerRemoved = 8,
        EventHandlerChanged = 9,
        NameChanged = 10,
        ClipDepthChanged = 11,
        DrawModeChanged = 12,
        ObjectChanged = 13,
        LockedChanged = 14
    };

    ZANObjectInstanceUpdateHint(MJAutoInterface2<ZANObjectInstance> instance, int kind,
                                int first = 0, int second = 0);
    ~ZANObjectInstanceUpdateHint() override;

    const MJAutoInterface2<ZANObjectInstance>& GetObjectInstance() const { return m_instance; }
    int GetType() const { return m_kind; }
    int GetFirstValue() const { return m_first; }
    int GetSecondValue() const { return m_second; }

private:
    MJAutoInterface2<ZANObjectInstance> m_instance;
    int m_kind;
    int m_first;
    int m_second;
};

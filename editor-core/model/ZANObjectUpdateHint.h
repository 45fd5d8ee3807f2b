#pragma once
// A change of a project's list of object definitions, or of one definition.

#include "MJUTIL/MJAutoInterface2.h"
#include "basic/MJUpdateHint.h"

class ZANObject;

class ZANObjectUpdateHint : public MJEditor::MJUpdateHint
{
public:
    enum Type
    {
        ObjectInserted = 0,
        ObjectRemoved = 1,
        // The definition at the index was replaced (the hint names the one
        // taken out), or, with index -1, its name or export name changed, or,
        // with index 0, a property of its type changed.
        ObjectChanged = 2,
        // The index is that of the event handler.
        EventHandlerInserted = 3,
        EventHandlerRemoved = 4,
        EventHandlerChanged = 5
    };

    ZANObjectUpdateHint(MJAutoInterface2<ZANObject> object, int kind, int index);
    ~ZANObjectUpdateHint() override;

    const MJAutoInterface2<ZANObject>& GetObjectA() const { return m_object; }
    int GetType() const { return m_kind; }
    int GetIndex() const { return m_index; }

private:
    MJAutoInterface2<ZANObject> m_object;
    int m_kind;
    int m_index;
};

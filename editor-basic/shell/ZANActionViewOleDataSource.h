#pragma once
// What the action palette drags: an action type, or an event of an object
// type, offered under the private format "ZANActionViewFormat". The format's
// block is the source's token, never its address; ZANActionViewDropData finds
// the source again only while that very source is being dragged, so a block
// another program offers, or one left over from a finished drag, gives
// nothing.

#include <cstdint>
#include <string>

#include "MJUTIL/MJAutoInterface2.h"
#include "platform/gui/MJDataSource.h"

class MJDataObject;
class ZANObject;

class ZANActionViewOleDataSource : public MJDataSource
{
public:
    enum DragKind : int
    {
        DragNone = 0,
        DragActionType = 1,
        DragInstanceEvent = 2,
        DragObjectEvent = 3
    };

    ZANActionViewOleDataSource();
    ~ZANActionViewOleDataSource() override;

    // Each sets the kind, the index and the object (none for an action type)
    // and offers the format.
    void SetAction(int typeIndex);
    void SetInstanceEvent(MJAutoInterface2<ZANObject> object, int eventIndex);
    void SetObjectEvent(MJAutoInterface2<ZANObject> object, int eventIndex);

    DragKind GetKind() const { return m_kind; }
    int GetIndex() const { return m_index; }
    const MJAutoInterface2<ZANObject>& GetObjectA() const { return m_object; }

    // Runs the drag (see MJDataSource::DoDragDrop); only meanwhile can the
    // source be found from its block.
    unsigned DoDragDrop(unsigned allowedEffects);
    bool IsDragging() const { return m_dragging; }

    // One value per process.
    static unsigned GetClipboardFormat();

    // The block: the token, four bytes, lowest first.
    bool OnRenderGlobalData(unsigned format, std::string& data) override;

private:
    void Set(DragKind kind, MJAutoInterface2<ZANObject> object, int index);

    DragKind m_kind = DragNone;
    int m_index = 0;
    MJAutoInterface2<ZANObject> m_object;
    bool m_dragging = false;
};

// The reading side, for the drop target's handlers: the source a drag's data
// names, or none.
class ZANActionViewDropData
{
public:
    ZANActionViewDropData() = default;
    explicit ZANActionViewDropData(const MJDataObject* data) { Attach(data); }

    // False, leaving the reader empty, unless the data holds the format with
    // the token of one of our sources that is being dragged now.
    bool Attach(const MJDataObject* data);
    void Release() { m_source = nullptr; }
    ZANActionViewOleDataSource* GetDataSource() const { return m_source; }

private:
    ZANActionViewOleDataSource* m_source = nullptr;
};

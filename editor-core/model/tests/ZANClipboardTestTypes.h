#pragma once
// What the clipboard and paste tests build on: a definition that uses one
// other definition, and a project with three definitions (A uses B; C stands
// alone) and a first scene whose instances the test adds.

#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANOleDataSource.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/tests/ZANInstanceTestTypes.h"

#include <initializer_list>
#include <memory>

class ZANUsingTestObject : public ZANTestObject
{
public:
    ZANUsingTestObject() = default;
    ZANUsingTestObject(const ZANUsingTestObject& source, ZANPointerMap& map)
        : ZANTestObject(source, map), m_uses(source.m_uses)
    {
    }
    MJAutoInterface2<ZANObject> CreateCopy(ZANPointerMap& map) const override
    {
        MJAutoInterface2<ZANObject> copy(new ZANUsingTestObject(*this, map));
        MJAutoInterface2<const ZANObject> source;
        source.Assign(this);
        map.AddObjectMapping(source, copy);
        return copy;
    }
    void RemapPointers(ZANPointerMap& map) override
    {
        ZANTestObject::RemapPointers(map);
        if (m_uses)
            m_uses = map.MapObject(m_uses);
    }
    int TestUsesObject(MJAutoInterface2<const ZANObject> object, bool deep) override
    {
        int uses = ZANTestObject::TestUsesObject(object, deep);
        if (m_uses && m_uses.Get() == object.Get())
            ++uses;
        return uses;
    }
    void CleanUp() override
    {
        m_uses.Free();
        ZANTestObject::CleanUp();
    }

    MJAutoInterface2<ZANObject> m_uses;
};

// A project: definitions A (which uses B), B and C, and one scene.
struct ZANClipboardProject
{
    ZANClipboardProject()
    {
        a = MJAutoInterface2<ZANUsingTestObject>(new ZANUsingTestObject);
        a->SetObjectName("A", nullptr);
        b = MJAutoInterface2<ZANUsingTestObject>(new ZANUsingTestObject);
        b->SetObjectName("B", nullptr);
        c = MJAutoInterface2<ZANUsingTestObject>(new ZANUsingTestObject);
        c->SetObjectName("C", nullptr);
        a->m_uses = b;
        file->InsertObject(a, 0, nullptr);
        file->InsertObject(b, 1, nullptr);
        file->InsertObject(c, 2, nullptr);
    }

    ZANTimeline* Timeline() { return file->GetScene(0)->GetTimeline(); }

    // Makes the scene's timeline at least this long.
    void Frames(int total)
    {
        if (Timeline()->GetTotalFrames() < total)
            Timeline()->InsertFrames(total - Timeline()->GetTotalFrames(),
                                     Timeline()->GetTotalFrames(), nullptr);
    }

    // An instance of the definition at the end of the scene's timeline, with
    // one still effect per (start, length).
    MJAutoInterface2<ZANObjectInstance>
    AddInstance(const MJAutoInterface2<ZANUsingTestObject>& object, const char* name,
                std::initializer_list<std::pair<int, int>> effects = {{0, 1}})
    {
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(object);
        instance->SetInstanceName(name, nullptr);
        int end = 0;
        for (auto [start, length] : effects)
        {
            instance->InsertEffect(ZANMakeTimingEffect(false, {start}, length), -1, nullptr);
            end = std::max(end, start + length);
        }
        Frames(end);
        Timeline()->InsertObjectInstance(instance, Timeline()->GetTotalObjectInstances(), nullptr);
        return instance;
    }

    std::unique_ptr<ZANFile> file = std::make_unique<ZANFile>();
    MJAutoInterface2<ZANUsingTestObject> a, b, c;
};

// The names of a project's definitions: "A B C".
inline std::string ZANObjectNames(const ZANFile& file)
{
    std::string names;
    for (int i = 0; i < file.GetTotalObjects(); ++i)
        names += (i ? " " : "") +
                 std::string(static_cast<const char*>(file.GetObjectA(i)->GetObjectName()));
    return names;
}

#pragma once
// A text effect of one type on a text of the fixed test font, placed and
// built as the stage builds it: the effect's record set first, the blocks
// there to animate one by one or frame by frame.

#include "basic-effects/effects/tests/ZANTextEffectTestSupport.h"
#include "editor-core/model/ZANObjectInstance.h"

#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>

template <typename Effect> struct ZANTextEffectFixture
{
    using Record = std::remove_cvref_t<decltype(std::declval<const Effect&>().GetProperties())>;

    MJAutoInterface2<ZANTextSourceTestObject> m_object;
    MJAutoInterface2<ZANObjectInstance> m_instance;
    MJAutoInterface2<Effect> m_effect;

    ZANTextEffectFixture(
        const char* text, int width, int height = 300,
        std::function<void(Record&)> change = [](Record&) {}, int length = 20)
        : m_object(new ZANTextSourceTestObject(text, width, height)),
          m_instance(new ZANObjectInstance), m_effect(new Effect)
    {
        m_effect->InsertPlacement(ZANPublishPlacement(0), 0, nullptr);
        m_effect->SetEffectLength(length, nullptr);
        MJAutoPtr2<Record> record(new Record);
        if (change)
            change(*record);
        m_effect->SetProperties(record, nullptr);
        m_instance->SetObject(m_object);
        m_instance->InsertEffect(m_effect, 0, nullptr);
        Build();
    }
    ~ZANTextEffectFixture()
    {
        m_effect->ClearBlocks();
        m_instance->CleanUp();
    }
    void Build() { m_effect->BuildBlocks(nullptr, m_object->m_flow, &m_object->m_buffer, false); }
    ZANTextEffectBlock& Block(std::size_t i) { return *m_effect->GetBlocks().at(i); }
    std::size_t Blocks() const { return m_effect->GetBlocks().size(); }
    // Every block set for the frame.
    void Frame(int frame, int length)
    {
        std::vector<ZANTextEffectBlock*> blocks = m_effect->GetBlocks();
        m_effect->AnimateBlocks(blocks, frame, length);
    }
    // Where block i's transformation takes a point of the layout.
    MJGeometry::MJPoint2D At(std::size_t i, double x, double y)
    {
        return Block(i).m_blockTransformation.Transform(MJGeometry::MJPoint2D(x, y));
    }
    // Whether every entry of block i's transformation is a finite number.
    bool Finite(std::size_t i)
    {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                if (!std::isfinite(Block(i).m_blockTransformation.Get(r, c)))
                    return false;
        return true;
    }
};

#pragma once
// What the swarm tests share: a black square whose size the test sets,
// drawn by the stage and published as a square, an effect of the swarm base
// whose copies the test can follow, and the stage drawn over white.

#include "basic-effects/effects/ZANBasicEffect.h"
#include "basic-effects/swarm/ZANMorvelinEffect.h"
#include "editor-core/base/MJTransformedRect.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/tests/ZANPublishTestTypes.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "geometry/MJTransformation2D.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJPen.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// A black square (by default of 400 twips about its origin), published as a
// square of the same size.
class ZANSwarmSquare : public ZANPublishTestObject
{
public:
    MJDrawRect GetBoundingRectTwips() override { return m_bounds; }
    MJAutoInterface2<MJFlash::MJSWFObject> GetFlashObject(ZANPublishContext&) override
    {
        MJAutoInterface2<MJFlash::MJSWFShape> shape(new MJFlash::MJSWFShape);
        shape->SetSolidFill(0x000000, 255);
        shape->Rectangle(MJRect(m_bounds.left, m_bounds.top, m_bounds.right, m_bounds.bottom));
        return shape;
    }

    MJDrawRect m_bounds{-200, -200, 200, 200};

protected:
    void DrawTransformedInstance(MJAutoInterface2<const ZANObjectInstance>,
                                 const ZANDrawInfo& info) const override
    {
        if (!info.m_dc || !info.m_transformation)
            return;
        MJGeometry::MJTransformation2D view = *info.m_transformation;
        view.AppendScale(info.m_zoom * 0.0001, info.m_zoom * 0.0001);
        view.AppendTranslate(info.m_originX, info.m_originY);
        MJTransformedRect corners;
        corners.SetTransformed(m_bounds, view);
        MJDC& dc = *info.m_dc;
        const MJPen pen = dc.SelectPen(MJPen::Null());
        const MJBrush brush = dc.SelectBrush(MJBrush::Solid(MJRGB(0, 0, 0)));
        dc.Polygon(corners.GetPointsPtr(), 4);
        dc.SelectBrush(brush);
        dc.SelectPen(pen);
    }
};

// A swarm whose copy i stands, in frame f, at (1000 i + 100 f + w, y) with w
// the object's width when the motion data was last prepared and y the x of
// the previous effect's final copy i (0 without one); its depth key is
// (i + f) mod n, so the order of the copies changes from frame to frame.
class ZANTestSwarm
    : public ZANBasicEffect<ZANTestSwarm, ZANMorvelinEffectProperties, ZANMorvelinEffect>
{
public:
    static inline const ZANBasicEffectTypeRow ms_type = {
        {0x5A3E11C2, 0x0D4B, 0x4F10, {0x9E, 0x21, 0x33, 0x4C, 0x55, 0x6D, 0x77, 0x80}},
        "Swarm/Test",
        false,
        0,
        0};

    using ZANMorvelinEffect::GetPreviewBoundingRect;

    bool IsMaskedToArea() const override { return m_masked; }
    MJAutoInterface2<ZANEffect> CreateCopy(ZANPointerMap& map) const override
    {
        MJAutoInterface2<ZANEffect> copy = ZANBasicEffect::CreateCopy(map);
        auto& swarm = static_cast<ZANTestSwarm&>(*copy);
        swarm.TakePreviousFrom(*this);
        swarm.m_masked = m_masked;
        return copy;
    }
    // The base record's fields.
    void SetRecord(int copies, int width, int height)
    {
        MJAutoPtr2<ZANMorvelinEffectProperties> record(new ZANMorvelinEffectProperties);
        record->m_numberOfCopies = copies;
        record->m_areaWidth = width;
        record->m_areaHeight = height;
        SetProperties(record, nullptr);
    }

    bool m_masked = false;
    int m_prepared = 0;

protected:
    void PrepareCopies() override
    {
        if (!IsDirty())
            return;
        SetDirty(false);
        ++m_prepared;
        m_width = GetObjectBounds().Width();
        GetPreviousCopies(m_previous);
    }
    void ComputeCopies(std::vector<CopyState>& copies, int frame, int) override
    {
        const int n = static_cast<int>(copies.size());
        MJGeometry::MJTransformation2D first;
        if (GetTotalPlacements() > 0)
            first = GetPlacement(0)->GetTransformation2D();
        for (int i = 0; i < n; ++i)
        {
            CopyState& copy = copies[static_cast<std::size_t>(i)];
            const double y = i < static_cast<int>(m_previous.size())
                                 ? m_previous[static_cast<std::size_t>(i)]
                                       .m_transformation.Transform(MJGeometry::MJPoint2D(0, 0))
                                       .x
                                 : 0.0;
            copy.m_transformation.SetTranslate(1000.0 * i + 100.0 * frame + m_width, y);
            copy.m_transformation.AppendTransformation(first);
            copy.m_depthKey = (i + frame) % n;
            copy.m_visible = true;
        }
    }

private:
    int m_width = 0;
    std::vector<CopyState> m_previous;
};

// The stage over white at 20 twips to the pixel.
class ZANSwarmStageTest : public ZANPublishTest
{
protected:
    std::vector<std::uint32_t> Stage(const MJAutoInterface2<ZANObjectInstance>& instance, int frame,
                                     int width, int height)
    {
        MJVEDrawBuffer buffer;
        EXPECT_TRUE(buffer.Create(width, height, 32, nullptr));
        std::fill_n(buffer.GetBufferPtr(), width * height, 0xFFFFFFFFu);
        ZANDrawInfo info(MJVEDisplayInfo{0, 0, 500}, &buffer.GetDC());
        info.m_drawBuffer = &buffer;
        info.m_frame = frame;
        instance->GetObjectA()->DrawInstance(MJAutoInterface2<const ZANObjectInstance>(instance),
                                             info);
        return std::vector<std::uint32_t>(buffer.GetBufferPtr(),
                                          buffer.GetBufferPtr() + width * height);
    }
    static bool Black(const std::vector<std::uint32_t>& stage, int width, int x, int y)
    {
        return (stage[static_cast<std::size_t>(y * width + x)] & 0xFFFFFF) == 0;
    }
    MJAutoInterface2<ZANSwarmSquare> Square()
    {
        MJAutoInterface2<ZANSwarmSquare> square(new ZANSwarmSquare);
        square->SetObjectName("Square", nullptr);
        m_file.InsertObject(square, m_file.GetTotalObjects(), nullptr);
        return square;
    }
    MJAutoInterface2<ZANObjectInstance>
    SwarmInstance(ZANTimeline* timeline, const MJAutoInterface2<ZANSwarmSquare>& object,
                  std::initializer_list<MJAutoInterface2<ZANEffect>> effects)
    {
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(object);
        int index = 0;
        for (const MJAutoInterface2<ZANEffect>& effect : effects)
            instance->InsertEffect(effect, index++, nullptr);
        timeline->InsertObjectInstance(instance, timeline->GetTotalObjectInstances(), nullptr);
        return instance;
    }
};

// A swarm effect of the type at the frame for the length, at (x, y) twips.
template <typename Effect>
MJAutoInterface2<Effect> ZANSwarmAt(int frame, int length, double x = 0, double y = 0)
{
    MJAutoInterface2<Effect> effect(new Effect);
    effect->InsertPlacement(ZANPublishPlacement(frame, x, y), 0, nullptr);
    effect->SetEffectLength(length, nullptr);
    return effect;
}

// The translation of a copy's transformation.
inline MJGeometry::MJPoint2D ZANSwarmOffset(const ZANMorvelinEffect::CopyState& copy)
{
    return copy.m_transformation.Transform(MJGeometry::MJPoint2D(0, 0));
}

#pragma once
// Morphs for the tests, the render check and the benchmarks: a 2D morph
// whose corners stay where they are (identity motion), cut by its grid
// settings over the object's bounds, and a 3D morph whose corners lie flat
// in the picture plane unless a test moves them. Both can fade their
// triangles so that the faded stage drawing shows.

#include "basic-effects/morph/Morph2DEffect.h"
#include "basic-effects/morph/Morph3DEffect.h"
#include "basic-effects/morph/MorphTriangulationFactory.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANPointerMap.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "platform/os/MJOSGUID.h"

#include <functional>

inline const ZANEffectInfo& MorphTestEffectInfo()
{
    static const MJOSGUID guid = []
    {
        MJOSGUID parsed;
        MJOSGUID::Parse("3F0C6A52-71D4-4B0E-9E2A-6C1D8B5F4A70", parsed);
        return parsed;
    }();
    static const ZANEffectInfo info(guid, nullptr, "Morph/Test", false, true, 0, 0, -1);
    return info;
}

// What both test morphs share: their grid settings and the cut they give.
template <typename Base> class MorphTestEffectBase : public Base
{
public:
    const ZANEffectInfo& GetObjectFactory() const override { return MorphTestEffectInfo(); }
    const MorphGridSettings& GetGridSettings() const override { return m_grid; }
    void CreateTriangulation(MJAutoPtr2<MorphTriangulation>& holder) override
    {
        MJAutoInterface2<ZANObjectInstance> instance = this->GetObjectInstance();
        if (!instance || !instance->GetObjectA())
            return;
        CreateIntelligentRectangular(m_grid, instance->GetObjectA()->GetBoundingRectTwips(),
                                     holder);
    }
    void ReadEffect(ZANStructuredFile* file) override
    {
        ZANStructuredFolder folder(*file, 0);
        this->ReadPlacements(file);
        m_grid.ReadGridSettings(file, "Morph/Test");
    }
    void WriteEffect(ZANStructuredFile* file) override
    {
        ZANStructuredFolder folder(*file, 0);
        this->WritePlacements(file);
        m_grid.WriteGridSettings(file);
    }

    MorphGridSettings m_grid;
    // Alpha scale of every triangle (1: none).
    double m_alpha = 1.0;

protected:
    void Fade(MorphFlashTriangle& triangle) const
    {
        if (m_alpha != 1.0)
            triangle.m_colourTransformation.SetScale(1.0, 1.0, 1.0, m_alpha);
    }
};

// Identity motion: every corner stays on its source.
class MorphTestEffect : public MorphTestEffectBase<Morph2DEffect>
{
public:
    MJAutoInterface2<ZANEffect> CreateCopy(ZANPointerMap& map) const override
    {
        MJAutoInterface2<MorphTestEffect> copy(new MorphTestEffect(*this));
        MJAutoInterface2<const ZANEffectBase> base;
        base.Assign(this);
        copy->CopyPlacementsFrom(base);
        MJAutoInterface2<const ZANEffect> source;
        source.Assign(this);
        map.AddEffectMapping(source, copy);
        return copy;
    }
    void MapPoint(MJGeometry::MJPoint2D& point, const MJDrawPoint& source, int frame, int,
                  const MJDrawRect&, int) override
    {
        point = MJGeometry::MJPoint2D(source);
        m_framesSeen.push_back(frame);
    }
    void MovePoints(int frame, int length, const MJDrawRect& bounds,
                    const MJGeometry::MJTransformation2D& transformation) override
    {
        Morph2DEffect::MovePoints(frame, length, bounds, transformation);
        for (int i = 0; i < GetNumberOfTriangles(); ++i)
            Fade(*GetTriangle(i));
    }

    std::vector<int> m_framesSeen;

    MorphTestEffect() = default;

private:
    MorphTestEffect(const MorphTestEffect& other) : MorphTestEffectBase<Morph2DEffect>(other)
    {
        m_grid = other.m_grid;
    }
};

// Corners flat at z = 0 facing the viewer, unless m_point says otherwise.
class MorphTest3DEffect : public MorphTestEffectBase<Morph3DEffect>
{
public:
    using Point = std::function<MJGeometry::MJPoint3D(const MJDrawPoint& source, int frame,
                                                      const MJDrawRect& bounds,
                                                      MJGeometry::MJPoint3D& normal, int triangle)>;

    MJAutoInterface2<ZANEffect> CreateCopy(ZANPointerMap&) const override { return {}; }
    MJGeometry::MJPoint3D Get3DPoint(MJGeometry::MJPoint3D& position, const MJDrawPoint& source,
                                     int frame, int, const MJDrawRect& bounds,
                                     MJGeometry::MJPoint3D& normal, int triangle) override
    {
        if (m_point)
            position = m_point(source, frame, bounds, normal, triangle);
        else
        {
            const double cx = (bounds.left + bounds.right) / 2;
            const double cy = (bounds.top + bounds.bottom) / 2;
            position = MJGeometry::MJPoint3D(source.x - cx, source.y - cy, 0);
            normal = MJGeometry::MJPoint3D(0, 0, 1);
        }
        return position;
    }
    const MorphLightingSettings& GetLightingSettings() const override { return m_lighting; }
    bool CanCastShadows() const override { return m_shadows; }
    bool SortByDepth() const override { return m_sort; }
    double GetShadowDepthOffset() const override { return m_offset; }

    MorphLightingSettings m_lighting;
    bool m_shadows = true;
    bool m_sort = true;
    double m_offset = 1.0;
    Point m_point;
};

#pragma once
// What the tests of the morph types share: an object of a chosen size under
// an effect of the type, corners looked at one at a time, and records
// written to a project file and read back.

#include "basic-effects/morph/Morph3DEffect.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "editor-core/model/tests/ZANPublishTestTypes.h"
#include "geometry/MJTransformation2D.h"
#include "platform/os/tests/MJOSTestFolder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

// A publishable test object of the given bounds in twips.
class MorphSizedTestObject : public ZANPublishTestObject
{
public:
    explicit MorphSizedTestObject(const MJDrawRect& bounds) : m_bounds(bounds) {}
    MJDrawRect GetBoundingRectTwips() override { return m_bounds; }

    MJDrawRect m_bounds;
};

// An effect of type Effect on an instance of a sized object, its length
// set; torn down in order.
template <typename Effect> class MorphEffectOnObject
{
public:
    explicit MorphEffectOnObject(const MJDrawRect& bounds, int length = 10)
        : m_object(new MorphSizedTestObject(bounds)), m_effect(new Effect),
          m_instance(new ZANObjectInstance)
    {
        m_effect->InsertPlacement(ZANPublishPlacement(0), 0, nullptr);
        m_effect->SetEffectLength(length, nullptr);
        m_instance->SetObject(m_object);
        m_instance->InsertEffect(MJAutoInterface2<ZANEffect>(m_effect), 0, nullptr);
    }
    ~MorphEffectOnObject()
    {
        m_effect->FreeTriangles();
        m_effect->CleanUp();
        m_instance->CleanUp();
    }
    MorphEffectOnObject(const MorphEffectOnObject&) = delete;
    MorphEffectOnObject& operator=(const MorphEffectOnObject&) = delete;

    Effect& operator*() const { return *m_effect; }
    Effect* operator->() const { return m_effect.Get(); }
    MJDrawRect Bounds() const { return m_object->m_bounds; }

    // Replaces the effect's record with a changed copy.
    template <typename Edit> void Change(Edit change)
    {
        using Properties = std::remove_cvref_t<decltype(m_effect->GetProperties())>;
        MJAutoPtr2<Properties> properties(new Properties(m_effect->GetProperties()));
        change(*properties);
        m_effect->SetProperties(properties, nullptr);
    }
    // Builds the triangles as the stage does and moves them to the frame.
    void Move(int frame, int length)
    {
        m_effect->BuildTriangles(nullptr);
        m_effect->MovePoints(frame, length, Bounds(), MJGeometry::MJTransformation2D());
    }

    MJAutoInterface2<MorphSizedTestObject> m_object;
    MJAutoInterface2<Effect> m_effect;
    MJAutoInterface2<ZANObjectInstance> m_instance;
};

// A corner of a 3D morph in a frame: the position about the centre and the
// normal.
struct MorphCorner
{
    MJGeometry::MJPoint3D position;
    MJGeometry::MJPoint3D normal;
};

template <typename Effect>
MorphCorner MorphCornerAt(Effect& effect, int x, int y, int frame, int length,
                          const MJDrawRect& bounds)
{
    MorphCorner corner;
    effect.PrepareFrame(frame, length, bounds);
    effect.Get3DPoint(corner.position, MJDrawPoint(x, y), frame, length, bounds, corner.normal, 0);
    return corner;
}

// What the triangles built, moved through the frames, place frame by frame,
// as bits: each object's visibility, depth, matrix and colour
// transformation. A fresh build (unless build is false, for the triangles
// the last call moved) is left built; a lighting that lays gradients gets
// its gradient triangles.
template <typename Effect>
std::vector<std::uint64_t> MorphMovedFrames(Effect& effect, const MJDrawRect& bounds, int length,
                                            const MJGeometry::MJTransformation2D& transformation,
                                            bool build = true)
{
    std::vector<std::uint64_t> frames;
    if (build)
    {
        effect.BuildTriangles(nullptr);
        if constexpr (std::is_base_of_v<Morph3DEffect, Effect>)
            effect.BuildShadowShapes(effect.IsShading() ? 11 : 0);
    }
    for (int frame = 0; frame < length; ++frame)
    {
        effect.MovePoints(frame, length, bounds, transformation);
        for (const ZANEffectBaseObject* placed : effect.GetPlacingList())
        {
            frames.push_back(placed->m_show);
            frames.push_back(static_cast<std::uint64_t>(placed->m_depth));
            const MJFlash::MJSWFTransformation& m = placed->m_transformation;
            const MJFlash::MJSWFColourTransformation& c = placed->m_colourTransformation;
            for (double value :
                 {m.GetA(), m.GetB(), m.GetC(), m.GetD(), m.GetTX(), m.GetTY(), c.GetRedScale(),
                  c.GetGreenScale(), c.GetBlueScale(), c.GetAlphaScale(), c.GetRedOffset(),
                  c.GetGreenOffset(), c.GetBlueOffset(), c.GetAlphaOffset()})
                frames.push_back(std::bit_cast<std::uint64_t>(value));
        }
    }
    return frames;
}

// Moving a morph again after a change, as publishing it again does, places
// what a fresh morph of the changed record on the changed object places:
// nothing kept from the first publish is taken for the second. The object
// of bounds is resized to resized; placed is the placement's
// transformation.
template <typename Effect, typename Edit>
void MorphExpectMovedAsFresh(const char* what, Edit edit, const MJDrawRect& bounds,
                             const MJDrawRect& resized)
{
    constexpr int length = 12;
    MJGeometry::MJTransformation2D placed;
    placed.AppendScale(1.5, 0.75);
    placed.AppendTranslate(300, -200);
    MorphEffectOnObject<Effect> changed(bounds, length);
    const std::vector<std::uint64_t> before = MorphMovedFrames(*changed, bounds, length, placed);
    changed.Change(edit);
    changed.m_object->m_bounds = resized;
    const std::vector<std::uint64_t> after = MorphMovedFrames(*changed, resized, length, placed);
    MorphEffectOnObject<Effect> fresh(resized, length);
    fresh.Change(edit);
    EXPECT_EQ(after, MorphMovedFrames(*fresh, resized, length, placed)) << what;
    EXPECT_NE(after, before) << what << " changes what is placed";
}

// The same triangles moved again under another placement place what a
// fresh build under it places.
template <typename Effect> void MorphExpectMovedAgainAsFresh(const MJDrawRect& bounds)
{
    constexpr int length = 12;
    MJGeometry::MJTransformation2D placed;
    placed.AppendScale(1.5, 0.75);
    MJGeometry::MJTransformation2D moved = placed;
    moved.AppendTranslate(-40, 70);
    MorphEffectOnObject<Effect> again(bounds, length);
    MorphMovedFrames(*again, bounds, length, placed);
    MorphEffectOnObject<Effect> fresh(bounds, length);
    EXPECT_EQ(MorphMovedFrames(*again, bounds, length, moved, false),
              MorphMovedFrames(*fresh, bounds, length, moved));
}

inline bool MorphIsFinite(const MJGeometry::MJPoint3D& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Writes the records one after another in a project file and reads as many
// back into fresh records; extra writes what follows them (damage, say). The
// load's report goes to report; project, when given, is the project whose
// definitions object indices name.
template <typename Properties>
std::vector<Properties>
MorphRecordsThroughAFile(const std::vector<Properties>& records, int readCount,
                         const std::function<void(ZANStructuredFile&)>& extra = {},
                         MJReport* report = nullptr, ZANFile* project = nullptr)
{
    MJOSTestFolder folder;
    const std::string path = folder.Join("record.zan");
    {
        ZANStructuredFile file(project);
        EXPECT_TRUE(file.OpenWrite(path.c_str(), nullptr));
        for (const Properties& record : records)
            record.Write(&file);
        if (extra)
            extra(file);
        file.Close();
    }
    std::vector<Properties> read(static_cast<size_t>(readCount));
    ZANStructuredFile file(project);
    EXPECT_TRUE(file.OpenRead(path.c_str(), report));
    for (Properties& record : read)
        record.Read(&file);
    file.Close();
    return read;
}

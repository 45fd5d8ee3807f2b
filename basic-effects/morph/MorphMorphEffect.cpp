/*
 * Turns one object into another by moving paired triangles across a two-layer mesh while one
 * picture fades over the other, both in the published movie and in the editor's preview.
 * BuildTriangles lists the start layer's triangles first and then the end layer's, and MovePoints
 * relies on that order to pair them. AdjustFrame first turns the frame into a position on the way,
 * including hold and return. Publish adds a mask whose depth the depth query reserves and the
 * removal method uses again. For the preview, BeginPreview renders the end picture once,
 * DrawPreviewObject maps pieces of it and EndPreview drops it.
 */
#include "basic-effects/morph/MorphMorphEffect.h"

#include "basic-effects/morph/MorphEffectRecord.h"
#include "basic-effects/morph/MorphMorphEffectControl.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANMovieProperties.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANObjectInstancePublishInfo.h"
#include "editor-core/model/ZANObjectPersistanceMap.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANPointerMap.h"
#include "editor-core/model/ZANPublishContext.h"
#include "editor-core/model/ZANStoredSetting.h"
#include "flash/MJSWFColourTransformation.h"
#include "flash/MJSWFFrame.h"
#include "flash/MJSWFSequence.h"
#include "flash/MJSWFShape.h"
#include "geometry/MJTransformation2D.h"

#include <algorithm>
#include <cmath>

using MJGeometry::MJPoint2D;

namespace
{
// Two layers of 5 by 5 points, which makes 4 by 4 cells. Each properties object starts from this
// mesh, so m_mesh is set from construction on and the other methods dereference it without a
// check.
std::unique_ptr<MorphEditGridTriangulation> DefaultMesh()
{
    auto mesh = std::make_unique<MorphEditGridTriangulation>(2);
    mesh->GetRoot()->Reset(5, 5);
    return mesh;
}

// Takes 20 twips, one pixel, off the right and bottom edges: 0 to 2000 becomes 0 to 1980. A
// rectangle exactly 20 wide comes out with width 0, a case MovePoints has to handle when it
// divides by the end width.
MJDrawRect Trimmed(const MJDrawRect& bounds)
{
    return MJDrawRect(bounds.left, bounds.top, bounds.right - 20, bounds.bottom - 20);
}
} // namespace

MorphMorphEffectProperties::MorphMorphEffectProperties() : m_mesh(DefaultMesh()) {}

// The mesh gets its own copy because the panel's editors change a mesh in place; a shared one
// would change under every holder.
MorphMorphEffectProperties::MorphMorphEffectProperties(const MorphMorphEffectProperties& other)
    : m_endObject(other.m_endObject), m_returnToStart(other.m_returnToStart),
      m_holdTime(other.m_holdTime),
      m_mesh(std::make_unique<MorphEditGridTriangulation>(*other.m_mesh))
{
}

// End objects are compared by identity, not by content. Mesh parts are compared in index order, so
// two meshes of the same shape whose lines or triangles are numbered differently count as
// different.
bool MorphMorphEffectProperties::operator==(const MorphMorphEffectProperties& other) const
{
    if (m_endObject.Get() != other.m_endObject.Get() || m_returnToStart != other.m_returnToStart ||
        m_holdTime != other.m_holdTime)
        return false;
    const MorphEditGridTriangulation& a = *m_mesh;
    const MorphEditGridTriangulation& b = *other.m_mesh;
    // The counts have to agree before the loops below, which use the indices of a to read from b.
    if (a.GetNumberOfLayers() != b.GetNumberOfLayers() ||
        a.GetNumberOfPoints() != b.GetNumberOfPoints() ||
        a.GetNumberOfLines() != b.GetNumberOfLines() ||
        a.GetNumberOfTriangles() != b.GetNumberOfTriangles())
        return false;
    for (int layer = 0; layer < a.GetNumberOfLayers(); ++layer)
    {
        for (int i = 0; i < a.GetNumberOfPoints(); ++i)
            if (!(a.GetPoint(i, layer) == b.GetPoint(i, layer)))
                return false;
        MJGeometry::MJPoint2D p[3];
        MJGeometry::MJPoint2D q[3];
        for (int i = 0; i < a.GetNumberOfLines(); ++i)
        {
            a.GetLine(i, layer, p[0], p[1]);
            b.GetLine(i, layer, q[0], q[1]);
            if (!(p[0] == q[0]) || !(p[1] == q[1]))
                return false;
        }
        for (int i = 0; i < a.GetNumberOfTriangles(); ++i)
        {
            a.GetTriangle(i, layer, p[0], p[1], p[2]);
            b.GetTriangle(i, layer, q[0], q[1], q[2]);
            if (!(p[0] == q[0]) || !(p[1] == q[1]) || !(p[2] == q[2]))
                return false;
        }
    }
    return true;
}

MorphMorphEffectProperties&
MorphMorphEffectProperties::operator=(const MorphMorphEffectProperties& other)
{
    if (this == &other)
        return *this;
    m_endObject = other.m_endObject;
    m_returnToStart = other.m_returnToStart;
    m_holdTime = other.m_holdTime;
    // The old mesh is destroyed here, so a reference taken earlier from GetMesh() must not be used
    // after an assignment. The same holds for SetMesh.
    m_mesh = std::make_unique<MorphEditGridTriangulation>(*other.m_mesh);
    return *this;
}

MorphMorphEffectProperties::~MorphMorphEffectProperties() = default;

void MorphMorphEffectProperties::SetMesh(const MorphEditGridTriangulation& mesh)
{
    // The copy is complete before the old mesh is released, so even this object's own mesh may be
    // passed in.
    m_mesh = std::make_unique<MorphEditGridTriangulation>(mesh);
}

void MorphMorphEffectProperties::Read(ZANStructuredFile* file)
{
    const char* name = MorphMorphEffect::ms_type.m_name;
    // Everything is read into a local record and assigned to this object only at the end, so a
    // failure halfway leaves no mixture of old and new values.
    MorphMorphEffectProperties read;
    try
    {
        // The fields come in the order Write puts them: end object index, mesh, return flag, hold
        // time. Change the two methods together. The checks on the values follow the last read, so
        // a replaced value does not shift the reading of the next one.
        ZANStructuredFolder folder(*file, 0);
        int index = -1;
        file->ReadInt(index);
        // The start and the end layer.
        const bool meshRead = read.m_mesh->ReadGrid(file, 2);
        file->ReadBool(read.m_returnToStart);
        file->ReadInt(read.m_holdTime);
        MorphObjectFromIndex(file, index, read.m_endObject, name, "end object");
        if (!meshRead)
            ZANStoredSetting::ReportReplaced(file, name, "mesh");
        // The hold-time box takes up to ten seconds.
        ZANStoredSetting::KeepInRange(file, name, "hold time", read.m_holdTime, 0, 10000,
                                      MorphMorphEffectProperties().m_holdTime);
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        // Fields read before the failure are thrown away too, so the record is either taken from
        // the file or wholly default.
        read = MorphMorphEffectProperties();
        MorphReportRecordLost(file, name);
    }
    *this = read;
}

void MorphMorphEffectProperties::Write(ZANStructuredFile* file) const
{
    ZANStructuredFolder folder(*file, 0);
    file->WriteInt(file->GetObjectPersistanceMap().GetObjectIndex(m_endObject.Get()));
    m_mesh->Write(file);
    file->WriteBool(m_returnToStart);
    file->WriteInt(m_holdTime);
}

MorphMorphEffect::MorphMorphEffect() = default;

MorphMorphEffect::~MorphMorphEffect()
{
    m_endSurface.reset();
}

const ZANBasicEffectTypeRow MorphMorphEffect::ms_type = {
    {0x7BB686B3, 0xF3D6, 0x4204, {0xBC, 0x9F, 0xE7, 0xA6, 0xA4, 0x74, 0x5D, 0xD8}},
    "Morph/Morph",
    false,
    ZANBasicEffectsBitmapIcons,
    10};

bool MorphMorphEffect::CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control)
{
    return MorphMorphEffectControl::MakeEditControl(this, control);
}

void MorphMorphEffect::RemapPointers(ZANPointerMap& map)
{
    MorphEffect::RemapPointers(map);
    // A reference, so that the mapped object is stored back into the effect's own properties. An
    // empty end object stays empty and goes on meaning the effect's own object.
    MJAutoInterface2<ZANObject>& end = GetPropertiesInPlace().m_endObject;
    if (end)
        end = map.MapObject(end);
}

// A direct question is about the end object itself and compares identity. Otherwise the end object
// is asked in turn about what it uses. Without an end object the answer is 0, since this method
// does not look at the object the effect is on.
int MorphMorphEffect::TestUsesObject(MJAutoInterface2<const ZANObject> object, bool direct)
{
    const MJAutoInterface2<ZANObject>& end = GetProperties().m_endObject;
    if (!end)
        return 0;
    if (direct)
        return end.Get() == object.Get() ? 1 : 0;
    return end->TestUsesObject(object, false);
}

void MorphMorphEffect::GetHeldObjects(std::vector<MJAutoInterface2<ZANObject>>& objects) const
{
    if (GetProperties().m_endObject)
        objects.push_back(GetProperties().m_endObject);
}

void MorphMorphEffect::GetExtraPublishDepthLevels(ZANPublishContext& context, int& below,
                                                  int& above)
{
    // Above: what a build places, as for every morph; below: the mask.
    MorphEffect::GetExtraPublishDepthLevels(context, below, above);
    // Publish places the mask at the instance depth minus 1, so exactly this level must be kept
    // free. It is set after the base call so that it stands whatever the base stored.
    below = 1;
}

int MorphMorphEffect::GetFrameRate() const
{
    MJAutoInterface2<ZANObjectInstance> instance = GetObjectInstance();
    MJAutoInterface2<ZANObject> object;
    if (instance)
        object = instance->GetObjectA();
    // The cast of a null pointer gives null, so a missing instance, a missing object and an object
    // outside a project all end at the default rate below.
    const auto* base = dynamic_cast<const ZANObjectBase*>(object.Get());
    if (base != nullptr && base->GetFilePointer() != nullptr)
        return base->GetFilePointer()->GetMovieProperties().GetFrameRate();
    return ZANMovieProperties().GetFrameRate();
}

// Rewrites i and length so that i / length is the share of the way covered. Returning over 20
// frames with a 500 ms hold at 12 frames per second gives 500 * 12 / 1000 + 1 = 7 held frames and
// half = 6. Frames 0 to 5 run from 0/6 to 5/6, frames 6 to 12 stay at the end shape, and frames 13
// to 19 run back from 6/7 to 0/7.
void MorphMorphEffect::AdjustFrame(int& i, int& length, bool returnToStart, int holdTime,
                                   int framesPerSecond)
{
    const int L = length;
    if (L == 1)
        return;
    if (!returnToStart)
    {
        // One step fewer than there are frames, so that the last one arrives: with 10 frames,
        // frame 9 becomes 9/9.
        length = L - 1;
        return;
    }
    if (L == 2)
    {
        length = 1;
        return;
    }
    // In 64 bits: a hold time and a rate from a file may be anything.
    long long hold = static_cast<long long>(holdTime) * framesPerSecond / 1000 + 1;
    // At least two frames stay outside the hold, one for each direction. That keeps half and the
    // length of the way back at 1 or more, so MovePoints does not divide by zero. A negative hold
    // time ends as 0.
    hold = std::clamp<long long>(hold, 0, L - 2);
    const int held = static_cast<int>(hold);
    const int half = (L - held) / 2;
    if (i < half)
        length = half;
    else if (i < half + held)
    {
        // Any pair of equal numbers would give a share of 1, the end shape.
        i = 2;
        length = 2;
    }
    else
    {
        i = L - 1 - i;
        length = L - half - held;
    }
}

void MorphMorphEffect::BuildTriangles(ZANPublishContext* context)
{
    // A rebuild starts from empty lists. The early returns below therefore leave the effect
    // without triangles, not with those of an earlier build.
    if (!m_triangles.empty() || !m_placingList.empty())
        FreeTriangles();
    m_firstDepth = 1;
    MJAutoInterface2<ZANObjectInstance> instance = GetObjectInstance();
    if (!instance)
        return;
    MJAutoInterface2<ZANObject> start = instance->GetObjectA();
    if (!start)
        return;
    // Only a publish has depths to respect; a build without a context keeps the first depth at 1.
    if (context != nullptr)
        if (ZANObjectInstancePublishInfo* info = instance->GetPublishInfo())
            m_firstDepth = info->GetInstanceDepth() + 1;
    const MorphMorphEffectProperties& properties = GetProperties();
    const MorphEditGridTriangulation& mesh = properties.GetMesh();
    m_startBounds = Trimmed(start->GetBoundingRectTwips());
    CreateFlashTriangles(m_triangles, context, start, m_startBounds, mesh, 0, 20.0, true,
                         m_firstDepth);
    // The number of start triangles marks where the end layer begins in the list. Its depths start
    // this many levels higher, so the end picture lies over the start picture.
    const size_t n = m_triangles.size();
    MJAutoInterface2<ZANObject> end = properties.m_endObject ? properties.m_endObject : start;
    m_endBounds = Trimmed(end->GetBoundingRectTwips());
    // Grown and snapped as the start layer is: at the last frame the end
    // layer stands alone, and triangles that only touch show seams in
    // players that smooth each shape's edges on its own.
    CreateFlashTriangles(m_triangles, context, end, m_endBounds, mesh, 1, 20.0, true,
                         m_firstDepth + static_cast<int>(n));
    for (size_t k = 0; k < m_triangles.size(); ++k)
    {
        m_triangles[k]->m_faceIndex = k < n ? 0 : 1;
        // The placing list gets plain pointers to triangles that m_triangles holds, so the two
        // lists have to be emptied together.
        m_placingList.push_back(m_triangles[k].get());
    }
}

void MorphMorphEffect::MovePoints(int frame, int length, const MJDrawRect&,
                                  const MJGeometry::MJTransformation2D& transformation)
{
    int i = frame;
    // A length of at least 1, which AdjustFrame preserves, because the points below are divided by
    // L.
    int L = length > 0 ? length : 1;
    const MorphMorphEffectProperties& properties = GetProperties();
    AdjustFrame(i, L, properties.m_returnToStart, properties.m_holdTime, GetFrameRate());
    // Half the list is the start layer: triangle k and triangle n + k are the same mesh triangle
    // in the two pictures.
    const int n = GetNumberOfTriangles() / 2;
    const double startWidth = static_cast<double>(m_startBounds.right) - m_startBounds.left;
    const double startHeight = static_cast<double>(m_startBounds.bottom) - m_startBounds.top;
    const double endWidth = static_cast<double>(m_endBounds.right) - m_endBounds.left;
    const double endHeight = static_cast<double>(m_endBounds.bottom) - m_endBounds.top;
    // An end picture of no width or height has no place to map from: its
    // points all go to the start bounds' corner.
    const double kx = endWidth != 0 ? startWidth / endWidth : 0.0;
    const double ky = endHeight != 0 ? startHeight / endHeight : 0.0;
    // The end picture comes in over the first half of the way, and the start
    // picture goes out under it over the second half. The last frame then
    // shows the end picture alone, also where it is clear (around a star's
    // points) or soft at its edges, and where both pictures are opaque no
    // frame lets the background through.
    const double way = L == 1 ? 0.0 : static_cast<double>(i) / L;
    // At a quarter of the way the end picture has alpha 0.5 over a full start picture; at half
    // both are 1; at three quarters the start picture is down to 0.5.
    const double endAlpha = std::min(1.0, 2 * way);
    const double startAlpha = std::min(1.0, 2 * (1 - way));
    for (int k = 0; k < n; ++k)
    {
        MorphFlashTriangle& s = *GetTriangle(k);
        MorphFlashTriangle& e = *GetTriangle(n + k);
        for (int j = 0; j < 3; ++j)
        {
            const MJDrawPoint& S = s.m_source[j];
            const MJDrawPoint& Q = e.m_source[j];
            const MJPoint2D M(m_startBounds.left + kx * (Q.x - m_endBounds.left),
                              m_startBounds.top + ky * (Q.y - m_endBounds.top));
            // A weighted mean of the start and end places. For S.x = 495, M.x = 990, i = 3 and L =
            // 9 it is (495 * 6 + 990 * 3) / 9 = 660.
            MJPoint2D P((S.x * static_cast<double>(L - i) + M.x * i) / L,
                        (S.y * static_cast<double>(L - i) + M.y * i) / L);
            transformation.TransformPoint(P);
            MJDrawPoint d = MorphRoundPoint(P);
            if (s.m_swfObject)
                d = SnapToPixel(P);
            // Both layers get the same corners, so the two pictures stay in register while they
            // fade. Only their sources and alphas differ.
            s.m_destination[j] = d;
            e.m_destination[j] = d;
        }
        s.m_colourTransformation.SetScale(1.0, 1.0, 1.0, startAlpha);
        e.m_colourTransformation.SetScale(1.0, 1.0, 1.0, endAlpha);
        s.UpdateMatrix();
        e.UpdateMatrix();
    }
}

void MorphMorphEffect::Publish(ZANPublishContext& context, MJFlash::MJSWFSequence* sequence)
{
    MorphEffect::Publish(context, sequence);
    // Cleared before the early returns, so that a publish that places no mask does not leave the
    // depth of an earlier one for RemoveEffectSWFObjects.
    m_maskDepth = -1;
    MJAutoInterface2<ZANObjectInstance> instance = GetObjectInstance();
    if (!instance || sequence == nullptr || GetTotalPlacements() == 0)
        return;
    MJAutoInterface2<ZANObject> object = instance->GetObjectA();
    ZANObjectInstancePublishInfo* info = instance->GetPublishInfo();
    if (!object || info == nullptr)
        return;
    MJAutoInterface2<const ZANPlacement> placement = GetPlacement(0);
    MJFlash::MJSWFFrame* frame = sequence->GetFrame(placement->GetFrameIndex());
    if (frame == nullptr)
        return;
    // The mask takes the full bounds, without the pixel Trimmed removes for the triangles.
    const MJDrawRect bounds = object->GetBoundingRectTwips();
    MJAutoInterface2<MJFlash::MJSWFShape> mask(new MJFlash::MJSWFShape);
    mask->SetSolidFill(0, 255);
    mask->Rectangle(MJRect(bounds.left, bounds.top, bounds.right, bounds.bottom));
    // With an instance depth of 10 and 8 levels above, the mask stands at 9 and its range ends at
    // 18, which covers the depths BuildTriangles hands out from 11 on. It is placed once, with the
    // first placement's transformation.
    m_maskDepth = info->GetInstanceDepth() - 1;
    MJFlash::MJSWFTransformation matrix;
    ConvertTransformation(placement->GetTransformation2D(), matrix);
    frame->PlaceObject(mask.Get(), m_maskDepth, matrix,
                       info->GetInstanceDepth() + info->GetDepthLevelsAbove(), -1, nullptr,
                       MJFlash::MJSWFColourTransformation());
}

void MorphMorphEffect::RemoveEffectSWFObjects(MJFlash::MJSWFFrame* frame)
{
    MorphEffect::RemoveEffectSWFObjects(frame);
    // A depth of -1 means that Publish placed no mask, so there is nothing to take out.
    if (frame != nullptr && m_maskDepth >= 0)
        frame->RemoveObject(m_maskDepth);
}

void MorphMorphEffect::BeginPreview(const ZANDrawInfo& info)
{
    MorphEffect::BeginPreview(info);
    const MJAutoInterface2<ZANObject>& end = GetProperties().m_endObject;
    if (!end)
    {
        // A surface left from an earlier preview must go, because DrawPreviewObject takes its
        // presence to mean that there is an end object.
        m_endSurface.reset();
        return;
    }
    m_endSurface = std::make_unique<MorphPreviewSurface>();
    RenderPreviewSurface(*m_endSurface, *end, MJAutoInterface2<const ZANObjectInstance>(), info);
}

void MorphMorphEffect::EndPreview()
{
    MorphEffect::EndPreview();
    m_endSurface.reset();
}

void MorphMorphEffect::DrawPreviewObject(ZANEffectBaseObject* object, const ZANDrawInfo& info)
{
    // Objects other than triangles, and triangles not marked to show, are not drawn. The face
    // index set in BuildTriangles then picks the picture.
    auto* triangle = dynamic_cast<MorphFlashTriangle*>(object);
    if (triangle == nullptr || !triangle->m_show)
        return;
    if (triangle->m_faceIndex == 1 && m_endSurface)
        MapPreviewTriangle(*m_endSurface, *triangle);
    else if (triangle->m_faceIndex == 0 || triangle->m_faceIndex == 1)
        // Without an end object the morph ends on its own object, as the
        // movie's end layer does: both layers from the start picture.
        MorphEffect::DrawPreviewObject(object, info);
}

#pragma once
// What every morph effect shares. A morph cuts its instance's object into
// triangles, moves the triangles' corners from frame to frame, and keeps
// each triangle's content on its corners by an affine map:
//   - the concrete effect gives the cut (CreateTriangulation) and where the
//     corners go (MovePoints);
//   - on the stage the object is drawn once into a picture that is mapped
//     onto the moved triangles;
//   - in the movie each triangle is the object's polygon for it, at a depth
//     of its own above the instance, placed frame by frame with the map
//     from its rest corners to its moved ones.
//
// Triangles exist only within one draw, or from Publish to PublishComplete;
// between them a morph keeps only what it worked out from its settings,
// object and cut, checked against them before each use. While they exist,
// the placing list starts with exactly the triangles, and the depths of all
// its objects run from the first depth up without a gap.

#include "MJUTIL/MJAutoPtr.h"
#include "basic-effects/morph/MorphFlashTriangle.h"
#include "basic-effects/morph/MorphGridSettings.h"
#include "basic-effects/morph/MorphTriangulation.h"
#include "editor-core/model/ZANEffect.h"
#include "geometry/MJPoint2D.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

class MorphPreviewSurface;
class ZANObject;

namespace MJGeometry
{
class MJTransformation2D;
} // namespace MJGeometry

class MorphEffect : public ZANEffectBase
{
public:
    ~MorphEffect() override;

    // Objects published as polygons (shapes, images, texts); not buttons or
    // edit texts.
    bool CanApplyTo(MJAutoInterface2<ZANObject> object) const override;
    void DrawInstance(const ZANDrawInfo& info) const override;
    void Publish(ZANPublishContext& context, MJFlash::MJSWFSequence* sequence) override;
    // As many depths above the instance as the triangles (and whatever else a
    // subclass places) that a build makes: none is dropped, and none reaches
    // into the next instance's depths.
    void GetExtraPublishDepthLevels(ZANPublishContext& context, int& below, int& above) override;
    void RemoveEffectSWFObjects(MJFlash::MJSWFFrame* frame) override;
    void PublishComplete(ZANPublishContext& context) override;

    // The cut over the unit square; the base leaves the holder empty.
    virtual void CreateTriangulation(MJAutoPtr2<MorphTriangulation>& holder);
    // The base's are the defaults.
    virtual const MorphGridSettings& GetGridSettings() const;
    // Triangles for the instance's object (none when the context is null:
    // drawing), first depth 1 when drawing and the instance's depth + 1 when
    // publishing.
    virtual void BuildTriangles(ZANPublishContext* context);
    virtual void FreeTriangles();
    // Sets every triangle's destination corners for the frame (of length) and
    // calls UpdateMatrix; may change visibility, depths, light levels and
    // colour transformations. Bounds are the object's in twips; the
    // transformation takes the object's twips to the destination (twips of
    // the parent when publishing, destination pixels when drawing).
    virtual void MovePoints(int frame, int length, const MJDrawRect& bounds,
                            const MJGeometry::MJTransformation2D& transformation) = 0;
    virtual void BeginPreview(const ZANDrawInfo& info);
    virtual void EndPreview();
    virtual void DrawPreviewObject(ZANEffectBaseObject* object, const ZANDrawInfo& info);

    int GetNumberOfTriangles() const { return static_cast<int>(m_triangles.size()); }
    MorphFlashTriangle* GetTriangle(int index) const
    {
        return m_triangles[static_cast<size_t>(index)].get();
    }
    const std::vector<ZANEffectBaseObject*>& GetPlacingList() const { return m_placingList; }
    int GetFirstDepth() const { return m_firstDepth; }

protected:
    MorphEffect();
    MorphEffect(const MorphEffect& other);

    // Draws the object (of the instance, or none for another definition)
    // into the surface at one pixel per 20 twips and makes the surface map
    // onto the drawing's buffer; false, the surface left without a texture,
    // when there is nothing to map (no buffer, an object below a pixel).
    static bool RenderPreviewSurface(MorphPreviewSurface& surface, ZANObject& object,
                                     MJAutoInterface2<const ZANObjectInstance> instance,
                                     const ZANDrawInfo& info);
    // Maps the triangle from the surface's texture onto its destination,
    // faded by the alpha of its colour transformation.
    static void MapPreviewTriangle(MorphPreviewSurface& surface,
                                   const MorphFlashTriangle& triangle);

    // False when the type moves every corner at one source point alike in a
    // frame, whatever its triangle: each point is then worked out once per
    // frame for all the corners there.
    virtual bool PointsDependOnTriangle() const;
    // The distinct source points of the first count triangles' corners
    // numbered (three entries per triangle), and how many there are.
    const std::vector<int>& NumberCornerPoints(int count, size_t& points);
    // What NumberCornerPoints numbered last: each point's source, and the
    // first triangle with a corner there.
    const std::vector<MJDrawPoint>& GetNumberedSources() const { return m_pointSource; }
    const std::vector<int>& GetNumberedTriangles() const { return m_pointTriangle; }
    // Changes whenever the points are numbered anew, so that what was kept
    // for each point of one numbering is never taken for another's.
    unsigned GetNumberingSerial() const { return m_numberingSerial; }

    std::vector<std::unique_ptr<MorphFlashTriangle>> m_triangles;
    std::vector<ZANEffectBaseObject*> m_placingList;
    int m_firstDepth = 1;

private:
    void Draw(const ZANDrawInfo& info);

    // What NumberCornerPoints numbered for the triangles built.
    std::vector<int> m_cornerPoint;
    std::vector<MJDrawPoint> m_pointSource;
    std::vector<int> m_pointTriangle;
    unsigned m_numberingSerial = 0;

    std::unique_ptr<MorphPreviewSurface> m_previewSurface;
};

// Appends one triangle per triangle of the layer of the triangulation,
// mapped from the unit square onto rect: rest corners rounded to twips; the
// polygon (with a context) grown by expand and rounded, or snapped to whole
// pixels. Triangle i takes depth base + i.
void CreateFlashTriangles(std::vector<std::unique_ptr<MorphFlashTriangle>>& triangles,
                          ZANPublishContext* context, MJAutoInterface2<ZANObject> object,
                          const MJDrawRect& rect, const MorphTriangulation& triangulation,
                          int layer, double expand, bool roundPoints, int depthBase);
// Moves each edge of the triangle outwards (for a clockwise triangle on a
// y-down page) by the distance; nothing for 0 or two equal corners. A corner
// whose edges became parallel stays where it was.
void ExpandTriangle(MJGeometry::MJPoint2D& p0, MJGeometry::MJPoint2D& p1, MJGeometry::MJPoint2D& p2,
                    double distance);
// Each coordinate to the nearest integer (halves upwards), kept within what
// an int holds. Inline: every moved corner of every frame is rounded.
inline MJDrawPoint MorphRoundPoint(const MJGeometry::MJPoint2D& p)
{
    // Far beyond any stage, and far enough inside an int that the matrix
    // arithmetic on differences cannot overflow.
    constexpr double most = 1 << 29;
    const auto round = [most](double value)
    {
        if (!(value == value))
            return 0;
        // Clamped first, the value fits a long long, so its floor is the
        // truncation stepped down below zero: no call into the maths library
        // for every point of every triangle.
        const double near = std::clamp(value + 0.5, -most, most);
        const long long whole = static_cast<long long>(near);
        return static_cast<int>(static_cast<double>(whole) > near ? whole - 1 : whole);
    };
    return MJDrawPoint(round(p.x), round(p.y));
}
// Rounded to whole twips, then to the nearest multiple of 20 (a pixel).
MJDrawPoint SnapToPixel(const MJGeometry::MJPoint2D& point);
MJDrawPoint SnapToPixel(const MJDrawPoint& point);

// The span writers of the preview's texture mapping: the plain one blends
// each texel over the destination by its alpha; the faded one first scales
// that alpha by the parameter (0 to 255).
void MorphPlainSpan(const std::uint8_t* textureBits, std::ptrdiff_t textureRowBytes,
                    std::uint32_t* destination, int xFirst, int xLast, std::int32_t u,
                    std::int32_t v, std::int32_t du, std::int32_t dv, std::intptr_t parameter);
void MorphFadedSpan(const std::uint8_t* textureBits, std::ptrdiff_t textureRowBytes,
                    std::uint32_t* destination, int xFirst, int xLast, std::int32_t u,
                    std::int32_t v, std::int32_t du, std::int32_t dv, std::intptr_t parameter);

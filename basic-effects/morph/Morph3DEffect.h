#pragma once
// The morphs that move each triangle corner in space (a cube, a curl, a
// wave): the concrete effect gives every corner a position (twips about the
// centre of the object, x right, y down, z towards the viewer) and a surface
// normal; the base projects it in perspective, hides triangles that reach
// the eye, orders triangles back to front, and lights them. Lighting either
// tints each triangle flat, or lays a gradient triangle over each one so
// that the movie shows the light changing across it. The stage shows the
// triangles only, without light.

#include "basic-effects/morph/MorphEffect.h"
#include "basic-effects/morph/MorphLightingSettings.h"
#include "basic-effects/morph/MorphPointTerms.h"
#include "flash/MJSWFShape.h"
#include "geometry/MJPoint3D.h"

// The gradient triangle over one triangle of a lit morph.
class MorphFlashTriangleShadow : public ZANEffectBaseObject
{
public:
    explicit MorphFlashTriangleShadow(MorphFlashTriangle* triangle) : m_triangle(triangle) {}
    ~MorphFlashTriangleShadow() override;

    // Not owned.
    MorphFlashTriangle* m_triangle;
};

class Morph3DEffect : public MorphEffect
{
public:
    // One entry of the back-to-front ordering.
    struct TrianglePosition
    {
        ZANEffectBaseObject* m_object = nullptr;
        double m_depth = 0;
    };

    ~Morph3DEffect() override;

    // Builds the gradient triangles first when the lighting lays them.
    void Publish(ZANPublishContext& context, MJFlash::MJSWFSequence* sequence) override;
    void BuildTriangles(ZANPublishContext* context) override;
    void FreeTriangles() override;
    void MovePoints(int frame, int length, const MJDrawRect& bounds,
                    const MJGeometry::MJTransformation2D& transformation) override;

    virtual void PrepareFrame(int frame, int length, const MJDrawRect& bounds);
    virtual bool SortByDepth() const;
    // The corner's position in the frame; normal receives the unit normal of
    // the surface there.
    virtual MJGeometry::MJPoint3D Get3DPoint(MJGeometry::MJPoint3D& position,
                                             const MJDrawPoint& source, int frame, int length,
                                             const MJDrawRect& bounds,
                                             MJGeometry::MJPoint3D& normal, int triangle) = 0;
    // For a type whose points do not depend on their triangle: what
    // Get3DPoint gives for each numbered source point (triangles naming the
    // first triangle with a corner there), into positions and, unless it is
    // null (an unlit frame reads none), normals. The base asks Get3DPoint
    // point by point; a type may keep what comes from the sources alone.
    virtual void Get3DPoints(const std::vector<MJDrawPoint>& sources,
                             const std::vector<int>& triangles, int frame, int length,
                             const MJDrawRect& bounds, MJGeometry::MJPoint3D* positions,
                             MJGeometry::MJPoint3D* normals);
    virtual const MorphLightingSettings& GetLightingSettings() const = 0;
    // False: lighting tints whole triangles instead of laying gradients.
    virtual bool CanCastShadows() const;
    // How far in front of its triangle a gradient triangle sorts.
    virtual double GetShadowDepthOffset() const;

    // Lighting with gradient triangles: lighting on and shadows possible.
    bool IsShading() const;
    int GetNumberOfShadows() const { return static_cast<int>(m_shadowTriangles.size()); }
    MorphFlashTriangleShadow* GetShadow(int index) const
    {
        return m_shadowTriangles[static_cast<size_t>(index)].get();
    }
    int GetShadowShapeCount() const { return static_cast<int>(m_shadowShapes.size()); }

    // Twice the larger side of the bounds.
    static double EyeDistance(const MJDrawRect& bounds);
    // The point seen in perspective from the eye distance in front of the
    // bounds' centre; the caller keeps z below the eye distance.
    static MJGeometry::MJPoint2D Project(const MJDrawRect& bounds, const MJGeometry::MJPoint3D& p);
    // 0 (dark) to 1 (lit): both sides of a surface alike.
    static double LightLevel(const MJGeometry::MJPoint3D& normal,
                             const MorphLightingSettings& lighting);
    // The same with the light's direction worked out once for many normals.
    static MJGeometry::MJPoint3D LightDirection(const MorphLightingSettings& lighting);
    static double LightLevel(const MJGeometry::MJPoint3D& normal,
                             const MorphLightingSettings& lighting,
                             const MJGeometry::MJPoint3D& light);
    // The colour between shadow (0) and light (1), red lowest, with the
    // strength between theirs above blue.
    static std::uint32_t LightingColour(double level, const MorphLightingSettings& lighting);
    // Blends the triangle towards the colour of its mean level by that
    // colour's strength.
    void ApplyFlatLighting(MorphFlashTriangle& triangle) const;
    // The gradient triangles, transparent black at (0, 0) to opaque white at
    // (0, 1000), whose third corner lies at the gradient's i / (count - 1).
    void BuildShadowShapes(int count);
    // Lays the shadow over its triangle for this frame: its shape, matrix and
    // colours from the triangle's darkest to its brightest corner. Nothing
    // while no gradient triangles exist.
    void UpdateShadow(MorphFlashTriangleShadow& shadow) const;

protected:
    Morph3DEffect();
    Morph3DEffect(const Morph3DEffect& other);

    // Appends a gradient triangle over the triangle to what the build
    // places, at the next depth: a type that builds its own triangles lays
    // shadows over those it chooses.
    MorphFlashTriangleShadow* AddShadow(MorphFlashTriangle* triangle);
    // When the lighting lays gradients: a shadow over every triangle built
    // so far, in their order (a type with its own build calls it last).
    void AddShadows();

private:
    // A numbered point as one frame moved it: its light level (lit frames
    // only), depth, and where it was projected to (the last place it was,
    // while it lies through the eye).
    struct MovedPoint
    {
        bool m_projected = false;
        // Projected, or not, elsewhere than in the frame before.
        bool m_changed = true;
        double m_level = 0;
        double m_z = 0;
        MJDrawPoint m_destination;
    };
    // For each shadow, its triangle's number (-1: none built), worked out
    // once per build.
    const std::vector<int>& ShadowTriangles();

    // The numbered points of the triangles being moved: while they hold a
    // frame before this one, a triangle none of whose corners changed is
    // left as it is.
    MorphMovedPoints<MovedPoint> m_movedPoints;
    std::vector<MJGeometry::MJPoint3D> m_pointPositions;
    std::vector<MJGeometry::MJPoint3D> m_pointNormals;
    std::vector<int> m_shadowTriangle;
    // Kept from frame to frame, so that moving the points allocates nothing.
    std::vector<TrianglePosition> m_entries;
    std::vector<std::unique_ptr<MorphFlashTriangleShadow>> m_shadowTriangles;
    std::vector<MJAutoInterface2<MJFlash::MJSWFShape>> m_shadowShapes;
};

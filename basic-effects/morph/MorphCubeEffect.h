#pragma once
// "3D/Cube": pictures on the six faces of a cube that turns once about a
// tilted axis over the length of the effect. Each face shows the object the
// effect is on, another definition of the project, nothing, or the picture
// of another face. Every face is cut into triangles of its own (each
// triangle knows its face), placed on the cube by a transformation built
// with the triangles and turned frame by frame.

#include "basic-effects/effects/ZANBasicEffect.h"
#include "basic-effects/morph/Morph3DEffect.h"
#include "basic-effects/morph/MorphGridSettings.h"
#include "basic-effects/morph/MorphLightingSettings.h"
#include "basic-effects/morph/MorphPreviewSurface.h"
#include "geometry/MJTransformation3D.h"

#include <array>
#include <memory>

class MorphCubeFace
{
public:
    bool operator==(const MorphCubeFace&) const = default;
    static constexpr int ms_own_picture = 6;

    // The face shows the object the effect is on (its object is then unused).
    bool m_usesEffectObject = true;
    MJAutoInterface2<ZANObject> m_object;
    // 0: 0 degrees, 1: 180, 2: 90, 3: 270; anything else 0.
    int m_pictureRotation = 0;
    // 0 to 5: the picture of that face; 6: a picture of its own.
    int m_sameAs = 0;
};

class MorphCubeEffectProperties
{
public:
    bool operator==(const MorphCubeEffectProperties&) const = default;
    static constexpr int ms_faces = 6;
    enum Face : int
    {
        Top = 0,
        Bottom = 1,
        Left = 2,
        Right = 3,
        Front = 4,
        Back = 5
    };

    MorphCubeEffectProperties();

    // Own fields that cannot be read give the whole record its defaults; a
    // damaged grid or lighting folder gives the cube's own defaults for it
    // (16 triangles, unlit). A face whose object index the file does not
    // hold is left empty, alone. A value outside the range the panel allows
    // gives that field's default, and angles are taken modulo 360.
    void Read(ZANStructuredFile* file);
    void Write(ZANStructuredFile* file) const;

    // The face whose picture face f shows (f itself, or its same-as), and
    // the object that picture is of: the effect's object, the face's own,
    // or none.
    int GetSourceFace(int face) const;
    MJAutoInterface2<ZANObject> GetFaceObject(int face,
                                              MJAutoInterface2<ZANObject> effectObject) const;

    std::array<MorphCubeFace, ms_faces> m_faces;
    int m_axisAngleX = 45;
    int m_axisAngleZ = 35;
    int m_direction = 0;
    int m_scale = 75;
    MorphGridSettings m_grid;
    MorphLightingSettings m_lighting;
};

class MorphCubeEffect
    : public ZANBasicEffect<MorphCubeEffect, MorphCubeEffectProperties, Morph3DEffect>
{
public:
    MorphCubeEffect();
    ~MorphCubeEffect() override;

    static const ZANBasicEffectTypeRow ms_type;

    bool CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control) override;
    void RemapPointers(ZANPointerMap& map) override;
    // Every face that holds an object counts, whatever its same-as, so that
    // no definition a face keeps can be deleted under it.
    int TestUsesObject(MJAutoInterface2<const ZANObject> object, bool direct) override;
    void GetHeldObjects(std::vector<MJAutoInterface2<ZANObject>>& objects) const override;

    void CreateTriangulation(MJAutoPtr2<MorphTriangulation>& holder) override;
    const MorphGridSettings& GetGridSettings() const override;
    void BuildTriangles(ZANPublishContext* context) override;
    void BeginPreview(const ZANDrawInfo& info) override;
    void EndPreview() override;
    void DrawPreviewObject(ZANEffectBaseObject* object, const ZANDrawInfo& info) override;
    void PrepareFrame(int frame, int length, const MJDrawRect& bounds) override;
    MJGeometry::MJPoint3D Get3DPoint(MJGeometry::MJPoint3D& position, const MJDrawPoint& source,
                                     int frame, int length, const MJDrawRect& bounds,
                                     MJGeometry::MJPoint3D& normal, int triangle) override;
    const MorphLightingSettings& GetLightingSettings() const override;
    double GetShadowDepthOffset() const override;

    // Working state of the last build and frame, for the tests.
    const MJDrawRect& GetFaceRect(int face) const { return m_faceRects[static_cast<size_t>(face)]; }
    const MJGeometry::MJTransformation3D& GetFacePlacement(int face) const
    {
        return m_facePlacements[static_cast<size_t>(face)];
    }
    const MJGeometry::MJTransformation3D& GetFaceFrameTransformation(int face) const
    {
        return m_faceFrames[static_cast<size_t>(face)].m_transformation;
    }
    bool HasPreviewSurface(int face) const
    {
        return m_surfaces[static_cast<size_t>(face)] != nullptr;
    }

private:
    MJAutoInterface2<ZANObject> GetEffectObject() const;
    void SetFaceFrame(int face, const MJGeometry::MJTransformation3D& transformation);

    // A face's place in the frame prepared last, and the way it faces there:
    // worked out once for all the face's corners.
    struct FaceFrame
    {
        MJGeometry::MJTransformation3D m_transformation;
        MJGeometry::MJPoint3D m_normal{0, 0, 1};
    };

    std::array<MJDrawRect, MorphCubeEffectProperties::ms_faces> m_faceRects;
    std::array<std::unique_ptr<MorphPreviewSurface>, MorphCubeEffectProperties::ms_faces>
        m_surfaces;
    std::array<MJGeometry::MJTransformation3D, MorphCubeEffectProperties::ms_faces>
        m_facePlacements;
    std::array<FaceFrame, MorphCubeEffectProperties::ms_faces> m_faceFrames;
};

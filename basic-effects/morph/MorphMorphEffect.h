#pragma once
// "Morph/Morph": the object changes into another along a mesh of two
// layers, the start layer over the object the effect is on and the end
// layer over an end object (or the same object). Every triangle moves from
// its start place to its end place while a second set of triangles, of the
// end picture, fades in over the first; the morph may hold the end shape and
// come back. In the movie a mask keeps it within the object's rectangle.

#include "basic-effects/effects/ZANBasicEffect.h"
#include "basic-effects/morph/MorphEditGridTriangulation.h"
#include "basic-effects/morph/MorphEffect.h"
#include "basic-effects/morph/MorphPreviewSurface.h"

#include <memory>

class MorphMorphEffectProperties
{
public:
    MorphMorphEffectProperties();
    // The end object is shared, the mesh copied.
    MorphMorphEffectProperties(const MorphMorphEffectProperties& other);
    MorphMorphEffectProperties& operator=(const MorphMorphEffectProperties& other);
    ~MorphMorphEffectProperties();
    // The same end object, settings and mesh (every point, line and
    // triangle of every layer).
    bool operator==(const MorphMorphEffectProperties& other) const;

    // A missing folder, or one cut short, gives the whole record its
    // defaults. An end object index the file does not hold leaves the end
    // object empty, and a mesh that cannot be read or has other than two
    // layers is an even 4 by 4 grid; the rest is kept. A hold time outside the
    // range the panel allows gives its default.
    void Read(ZANStructuredFile* file);
    void Write(ZANStructuredFile* file) const;

    const MorphEditGridTriangulation& GetMesh() const { return *m_mesh; }
    MorphEditGridTriangulation& GetMesh() { return *m_mesh; }
    void SetMesh(const MorphEditGridTriangulation& mesh);

    // Empty: the effect's own object.
    MJAutoInterface2<ZANObject> m_endObject;
    bool m_returnToStart = false;
    // Milliseconds the end shape is held when returning.
    int m_holdTime = 0;

private:
    std::unique_ptr<MorphEditGridTriangulation> m_mesh;
};

class MorphMorphEffect
    : public ZANBasicEffect<MorphMorphEffect, MorphMorphEffectProperties, MorphEffect>
{
public:
    MorphMorphEffect();
    ~MorphMorphEffect() override;

    static const ZANBasicEffectTypeRow ms_type;

    bool CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control) override;
    void Publish(ZANPublishContext& context, MJFlash::MJSWFSequence* sequence) override;
    void GetExtraPublishDepthLevels(ZANPublishContext& context, int& below, int& above) override;
    void RemoveEffectSWFObjects(MJFlash::MJSWFFrame* frame) override;
    void RemapPointers(ZANPointerMap& map) override;
    int TestUsesObject(MJAutoInterface2<const ZANObject> object, bool direct) override;
    void GetHeldObjects(std::vector<MJAutoInterface2<ZANObject>>& objects) const override;

    void BuildTriangles(ZANPublishContext* context) override;
    void MovePoints(int frame, int length, const MJDrawRect& bounds,
                    const MJGeometry::MJTransformation2D& transformation) override;
    void BeginPreview(const ZANDrawInfo& info) override;
    void EndPreview() override;
    void DrawPreviewObject(ZANEffectBaseObject* object, const ZANDrawInfo& info) override;

    // The frame and the length the mesh is moved by for frame i of an
    // effect of length L, with the hold counted at the frame rate.
    static void AdjustFrame(int& frame, int& length, bool returnToStart, int holdTime,
                            int framesPerSecond);
    // The frame rate of the project that holds the effect's object (a new
    // project's without one).
    int GetFrameRate() const;
    int GetMaskDepth() const { return m_maskDepth; }
    const MJDrawRect& GetStartBounds() const { return m_startBounds; }
    const MJDrawRect& GetEndBounds() const { return m_endBounds; }

private:
    MJDrawRect m_startBounds;
    MJDrawRect m_endBounds;
    int m_maskDepth = -1;
    std::unique_ptr<MorphPreviewSurface> m_endSurface;
};

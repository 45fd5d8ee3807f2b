#pragma once
// One triangle of a morph: its corners at rest in the object (twips) and
// where they are now, the brightness of each corner, and the SWF record that
// places the object's polygon for it with the map from rest to now.

#include "editor-core/model/ZANEffectBaseObject.h"
#include "platform/draw/MJDrawTypes.h"

// What the map of a triangle takes from its source corners alone: the
// sides from corner 0, their cross product and corner 0 itself.
struct MorphSourceTerms
{
    double m_ax = 0, m_ay = 0, m_bx = 0, m_by = 0, m_det = 0, m_x0 = 0, m_y0 = 0;
};

class MorphFlashTriangle : public ZANEffectBaseObject
{
public:
    MorphFlashTriangle() = default;
    ~MorphFlashTriangle() override;

    // Sets the record's transformation to the affine map that takes source
    // corner k onto destination corner k. A source triangle of no area has no
    // such map: the triangle is hidden instead.
    void UpdateMatrix();

    // Twips in the object's own coordinates; never changed after the build.
    MJDrawPoint m_source[3];
    // Twips in the instance's parent when publishing, destination pixels
    // when drawing.
    MJDrawPoint m_destination[3];
    // Of each corner, set by the frames that light the triangle.
    double m_lightLevels[3] = {1.0, 1.0, 1.0};
    // Free for an effect: the face a triangle was cut from.
    int m_faceIndex = 0;

private:
    // The destination the transformation was last worked out for, and what
    // it gave: a triangle that did not move between frames keeps it.
    bool m_matrixKept = false;
    bool m_matrixFound = false;
    MJDrawPoint m_matrixDestination[3];
    MJFlash::MJSWFTransformation m_matrixResult;
    // The source terms and the corners they were worked out from: the
    // corners stand still after the build.
    bool m_termsKept = false;
    MJDrawPoint m_termsSource[3];
    MorphSourceTerms m_terms;
};

// The matrix (xx, xy, yx, yy, tx, ty) that takes the three source points onto
// the three destination points; false, with nothing written, when the
// source points span no area.
bool MorphTriangleMatrix(const MJDrawPoint source[3], const MJDrawPoint destination[3],
                         double matrix[6]);

#pragma once
// A 2D transformation held as translation, scale, rotation and skew in one of
// three styles (the SWF matrix, Vesk and simple forms), with the matrix they
// describe kept up to date. The style decides which numbers the user sees and
// edits; changing it keeps the mapping. Unlike the parameter forms on their
// own, a mirroring is kept, as a negative y scale.
//
// Direction angles of the axes by style (ax of the x axis, ay of the y axis):
//   Flash, isRotation set     ax = rotation        ay = rotation + pi/2
//   Flash, isRotation clear   ax = kx              ay = ky + pi/2
//   Vesk                      ax = rotation + kx   ay = rotation + ky + pi/2
//   Simple                    ax = rotation        ay = rotation + kx + pi/2

#include "geometry/MJFlashTransformation.h"
#include "geometry/MJPoint2D.h"
#include "geometry/MJSimpleTransformation.h"
#include "geometry/MJTransformation2D.h"
#include "geometry/MJVeskTransformation.h"

namespace MJGeometry
{

class MJSuperTransformation
{
public:
    enum Style : int
    {
        StyleFlash = 0,
        StyleVesk = 1,
        StyleSimple = 2,
    };

    // A style value outside the three (a stored value read back, say) is
    // taken as StyleSimple wherever a style is given.
    explicit MJSuperTransformation(Style style = StyleSimple);
    MJSuperTransformation(const MJSimpleTransformation& simple);
    MJSuperTransformation(const MJFlashTransformation& flash);
    MJSuperTransformation(const MJVeskTransformation& vesk);
    // The identity when the matrix is projective.
    MJSuperTransformation(const MJTransformation2D& matrix, Style style);

    // The parameters and the style; the matrix follows from them.
    bool operator==(const MJSuperTransformation& other) const;
    bool operator!=(const MJSuperTransformation& other) const { return !(*this == other); }

    Style GetStyle() const { return m_style; }
    // Re-expresses the angles in the new style, keeping the mapping.
    void SetStyle(Style style);
    // Only stores the style: the numbers are read in the new style from now
    // on, and the matrix keeps the old reading until the next change.
    void ForceSetStyle(Style style);

    const MJPoint2D& GetTranslation() const { return m_translation; }
    void SetTranslation(const MJPoint2D& translation);
    const MJPoint2D& GetScale() const { return m_scale; }
    void SetScale(const MJPoint2D& scale);
    bool IsRotation() const { return m_isRotation; }
    void SetIsRotation(bool isRotation);
    double GetRotation() const { return m_rotation; }
    void SetRotation(double rotation);
    const MJPoint2D& GetSkew() const { return m_skew; }
    void SetSkew(const MJPoint2D& skew);
    void Set(const MJPoint2D& translation, const MJPoint2D& scale, bool isRotation, double rotation,
             const MJPoint2D& skew);

    const MJTransformation2D& GetTransformation2D() const { return m_transformation; }

    // The identity parameters; the style stays.
    void SetIdentity();
    void AppendTranslate(const MJPoint2D& offset);
    // Applies the matrix after this transformation, re-expressed in the
    // current style.
    void AppendTransformation(const MJTransformation2D& matrix);
    // False, changing nothing, for a projective matrix.
    bool ConvertFromTransformation2D(const MJTransformation2D& matrix, Style style);

    void GetDirectionAngles(double& ax, double& ay) const;
    void SetDirectionAngles(double ax, double ay);
    void GetDirectionVectors(MJPoint2D& d1, MJPoint2D& d2) const;

    MJSimpleTransformation GetSimpleTransformation() const;
    MJFlashTransformation GetFlashTransformation() const;
    MJVeskTransformation GetVeskTransformation() const;

    void Normalise();
    void NormaliseRotation();
    // Simple style only: a skew beyond a right angle becomes the same mapping
    // with the y axis turned half round and its scale negated.
    void NormaliseSkew();
    // Into [-pi, pi) for angles from 0 up, into (-pi, pi] below 0.
    static double NormaliseAngle(double angle);

    // The numbers the user edits in the transformation fields.
    double GetEditRotation() const;
    void SetEditRotation(double value);
    double GetEditSkewX() const;
    void SetEditSkewX(double value);
    double GetEditSkewY() const;
    void SetEditSkewY(double value);

    // Alignment with a dominant object.
    void AlignRotation(const MJSuperTransformation& dominant);
    void AlignSkew(const MJSuperTransformation& dominant);
    void AlignHorizontalSkew(const MJSuperTransformation& dominant);
    void AlignVerticalSkew(const MJSuperTransformation& dominant);
    void AlignRotationSkew(const MJSuperTransformation& dominant);

protected:
    // Rebuilds the matrix from the parameters.
    void UpdateTransformation2D();

private:
    static Style KnownStyle(Style style);
    bool IsPerpendicularByConstruction() const;

    Style m_style = StyleSimple;
    MJPoint2D m_translation;
    MJPoint2D m_scale{1.0, 1.0};
    bool m_isRotation = true;
    double m_rotation = 0.0;
    MJPoint2D m_skew;
    MJTransformation2D m_transformation;
};

} // namespace MJGeometry

#pragma once
// The geometric transformation of a placement: the editable form (translation,
// scale, rotation and skew in a style) with the matrix it stands for. Other
// parts of the editor keep transformations of their own in this form too and
// read, write and describe them through this class.

#include "MJUTIL/MJString.h"
#include "geometry/MJSuperTransformation.h"
#include "platform/draw/MJDrawTypes.h"

class ZANStructuredFile;

namespace MJFlash
{
class MJSWFTransformation;
}

class ZANTransformation : public MJGeometry::MJSuperTransformation
{
public:
    // The identity, in the simple style.
    ZANTransformation();
    ZANTransformation(const ZANTransformation& other);
    ZANTransformation(const MJGeometry::MJSuperTransformation& other);
    ZANTransformation& operator=(const ZANTransformation& other);
    ZANTransformation& operator=(const MJGeometry::MJSuperTransformation& other);
    virtual ~ZANTransformation();

    // Brings the transformation into the style the user chose in the core
    // options, keeping the mapping.
    void CheckStyle();

    void GetSWFTransformation(MJFlash::MJSWFTransformation& swf) const;
    MJFlash::MJSWFTransformation GetSWFTransformation() const;
    // The result is in the simple style.
    void SetSWFTransformation(const MJFlash::MJSWFTransformation& swf);

    // The one-line description the editor shows: the position in pixels, then
    // the scale, angle and skew where they matter or are asked for. The size
    // is not used.
    MJString Format(MJDrawSize* size, bool show_scale, bool show_angle, bool show_skew);

    // A record without its values gives the identity and reading goes on; one
    // holding a value that is not finite is damage: ReadFailedException, with
    // the file's report told.
    void Read(ZANStructuredFile* file);
    void Write(ZANStructuredFile* file) const;
};
